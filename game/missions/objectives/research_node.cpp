/*
 * Completes the objective through either of two paths: a check at initialisation for research
 * already done, and an event handler for research finished later. Both set the same _current
 * value, so repeats change nothing.
 */
#include "game/missions/objectives/research_node.h"

namespace Dravik::Data::Missions::Objectives
{
std::type_index ResearchNodeData::StateType() const { return typeid(State::Missions::ResearchNodeState); }

std::unique_ptr<State::Missions::IObjective> ResearchNodeData::CreateInstance() const
{
    return std::make_unique<State::Missions::ResearchNodeState>();
}
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
void ResearchNodeState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    FlagObjectiveState::Initialize(data);
    _events = Hubs();
    if (_events != nullptr)
    {
        _events->Research.Researched.Subscribe<&ResearchNodeState::Researched>(this);
    }
    const GameState* state = Game();
    // The subscription sees only later events, so a node researched before this point is credited
    // here.
    if (state != nullptr && _data != nullptr && _data->Research() != nullptr &&
        state->Research.Contains(_data->Research()))
    {
        _current = 1.0f;
    }
}

void ResearchNodeState::Dispose()
{
    // The null check makes a second call harmless, as when Dispose is called and the destructor
    // then calls it again.
    if (_events != nullptr)
    {
        _events->Research.Researched.Unsubscribe<&ResearchNodeState::Researched>(this);
        _events = nullptr;
    }
}

void ResearchNodeState::Researched(Data::Research::ResearchData* node)
{
    if (_data != nullptr && node != nullptr && node == _data->Research())
    {
        _current = 1.0f;
    }
}
} // namespace Dravik::State::Missions
