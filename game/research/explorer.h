// Widens the explored area by one tier: the next fog layer is shown and the deposits of that tier are placed.
#pragma once

#include "game/research/research_node.h"

namespace Dravik::Data::Research
{
class Explorer : public ResearchNode
{
public:
    // The base check, and a next tier to explore: the configuration places deposits there and, when the fog
    // container is known, it holds a layer for it. Without one the node stays unresearched and costs nothing.
    bool CanExecute(const State::GameState& state) const override;
    bool Execute(State::GameState& state) override;

    static bool HasNextTier(const State::GameState& state);

    void Read(const engine::FieldReader& in);
};
} // namespace Dravik::Data::Research
