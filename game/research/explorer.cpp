/*
 * Moves the explorer tier up by one and swaps the visible fog layer to match. The tier doubles as
 * the child index under the fog root and as the deposit level looked up in the configuration, so
 * the three numberings must stay aligned.
 */
#include "game/research/explorer.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "game/config/game_config.h"
#include "game/research/research_effects.h"
#include "game/state/game_state.h"

#include <algorithm>

namespace Dravik::Data::Research
{
namespace
{
// A missing root or an index without a layer is ignored, so the tier can change without a fog
// container.
void SetLayer(engine::Node* root, std::int32_t index, bool active)
{
    if (root != nullptr && index >= 0 && static_cast<std::size_t>(index) < root->ChildCount())
    {
        root->Child(static_cast<std::size_t>(index)).SetActive(active);
    }
}
} // namespace

bool Explorer::HasNextTier(const State::GameState& state)
{
    const std::int32_t next = state.ExplorerTier + 1;
    if (const engine::Node* root = state.fogOfWarRoot.Get())
    {
        // From tier 3, next is 4, which needs at least five layers.
        if (static_cast<std::size_t>(next) >= root->ChildCount())
        {
            return false;
        }
    }
    const GameConfig* config = Config();
    if (config == nullptr)
    {
        // With no configuration to ask, the fog check alone decides.
        return true;
    }
    const auto& deposits = config->Deposits();
    return std::any_of(deposits.begin(), deposits.end(),
                       [next](const DepositData* deposit) { return deposit != nullptr && deposit->Level() == next; });
}

bool Explorer::CanExecute(const State::GameState& state) const
{
    return ResearchNode::CanExecute(state) && HasNextTier(state);
}

bool Explorer::Execute(State::GameState& state)
{
    engine::Node* root = state.fogOfWarRoot.Get();
    // Hidden before the tier changes, while it still names the old layer.
    SetLayer(root, state.ExplorerTier, false);
    state.ExplorerTier += 1;
    SetLayer(root, state.ExplorerTier, true);
    if (Events::GameEvents* events = Hubs())
    {
        // Listeners already read the new tier here.
        events->Research.OnExplored();
    }
    return true;
}

void Explorer::Read(const engine::FieldReader& in) { ReadNode(in); }
} // namespace Dravik::Data::Research
