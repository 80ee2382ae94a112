// Unlocks the crafter: buys its first slot and the next item recipe when they can be paid.
#pragma once

#include "game/research/research_node.h"

namespace Dravik::Data::Research
{
class Crafter : public ResearchNode
{
public:
    bool Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);
};
} // namespace Dravik::Data::Research
