/*
 * Waits for an activation event of the configured boost and then marks the objective as met.
 * Initialize subscribes and Dispose unsubscribes; nothing looks back, so activations before
 * Initialize do not count.
 */
#include "game/missions/objectives/use_boost.h"

#include "game/state/boost_state.h"

namespace Dravik::Data::Missions::Objectives
{
std::type_index UseBoostData::StateType() const { return typeid(State::Missions::UseBoostState); }

std::unique_ptr<State::Missions::IObjective> UseBoostData::CreateInstance() const
{
    return std::make_unique<State::Missions::UseBoostState>();
}
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
void UseBoostState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    FlagObjectiveState::Initialize(data);
    _events = Hubs();
    if (_events != nullptr)
    {
        _events->Boosts.Activated.Subscribe<&UseBoostState::BoostActivated>(this);
    }
}

void UseBoostState::Dispose()
{
    if (_events != nullptr)
    {
        _events->Boosts.Activated.Unsubscribe<&UseBoostState::BoostActivated>(this);
        _events = nullptr;
    }
}

void UseBoostState::BoostActivated(BoostState* boost)
{
    // Types are compared by pointer, so both sides must refer to the same record; the null test on
    // Type stops an unset boost from matching an unset reference.
    if (_data != nullptr && boost != nullptr && boost->Type != nullptr && boost->Type == _data->Boost())
    {
        _current = 1.0f;
    }
}
} // namespace Dravik::State::Missions
