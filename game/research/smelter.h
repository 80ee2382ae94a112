// Unlocks the smelter: buys its first slot and first alloy recipe when they can be paid.
#pragma once

#include "game/research/research_node.h"

namespace Dravik::Data::Research
{
class Smelter : public ResearchNode
{
public:
    bool Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);
};
} // namespace Dravik::Data::Research
