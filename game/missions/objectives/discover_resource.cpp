/*
 * Completes a mission once a deposit is found to hold the wanted resource among its mined ores.
 * Initialize looks through the existing deposits first and subscribes to activations only when
 * none matches. Both paths use Holds, so they apply the same test.
 */
#include "game/missions/objectives/discover_resource.h"

#include "game/data/ore_data.h"

namespace Dravik::Data::Missions::Objectives
{
std::type_index DiscoverResourceData::StateType() const { return typeid(State::Missions::DiscoverResourceState); }

std::unique_ptr<State::Missions::IObjective> DiscoverResourceData::CreateInstance() const
{
    return std::make_unique<State::Missions::DiscoverResourceState>();
}
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
void DiscoverResourceState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    FlagObjectiveState::Initialize(data);
    Data::IngredientData* resource = _data != nullptr ? _data->Resource() : nullptr;
    const GameState* state = Game();
    // Without an entry for the resource the scan is skipped, but the code still goes on to
    // subscribe.
    if (resource != nullptr && state != nullptr && resource->GetResourceItem(false) != nullptr)
    {
        for (const auto& deposit : state->Deposits)
        {
            if (Holds(*deposit))
            {
                _current = 1.0f;
                // Returns before subscribing, as a finished flag needs no events; _events stays
                // null and Dispose has nothing to remove.
                return;
            }
        }
    }
    _events = Hubs();
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Subscribe<&DiscoverResourceState::DepositActivated>(this);
    }
}

void DiscoverResourceState::Dispose()
{
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Unsubscribe<&DiscoverResourceState::DepositActivated>(this);
        _events = nullptr;
    }
}

void DiscoverResourceState::DepositActivated(DepositState* deposit)
{
    if (deposit != nullptr && Holds(*deposit))
    {
        _current = 1.0f;
    }
}

bool DiscoverResourceState::Holds(const DepositState& deposit) const
{
    const Data::IngredientData* resource = _data != nullptr ? _data->Resource() : nullptr;
    if (resource == nullptr)
    {
        return false;
    }
    for (const OreState& stack : deposit.Mined)
    {
        // Compares names, not addresses, so an ore and an ingredient held as different objects
        // still match. The stack's amount plays no part.
        if (stack.Ore != nullptr && stack.Ore->Name() == resource->Name())
        {
            return true;
        }
    }
    return false;
}
} // namespace Dravik::State::Missions
