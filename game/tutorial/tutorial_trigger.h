// What starts a tutorial. Armed with the tutorial's state, a trigger listens until its condition holds, then raises
// TutorialEvents.TutorialTrigger with that state and stops listening: it fires at most once per arming.
#pragma once

#include "game/tutorial/hub_link.h"

namespace engine
{
class FieldReader;
} // namespace engine
namespace Dravik::State
{
class TutorialState;
} // namespace Dravik::State

namespace Dravik::Tutorial::TutorialTriggers
{
class TutorialTrigger
{
public:
    virtual ~TutorialTrigger() = default;

    // Stores the state, then listens.
    virtual void Activate(State::TutorialState* state);
    virtual void Deactivate();
    // The designer's fields of the kind; none by default.
    virtual void Read(const engine::FieldReader& in);

    State::TutorialState* ArmedState() const { return _tutorialState; }
    bool IsListening() const { return _hub.IsLinked(); }

protected:
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    // Raises the trigger event with the stored state and stops listening.
    void Fire();

    State::TutorialState* _tutorialState = nullptr;
    HubLink _hub;
};
} // namespace Dravik::Tutorial::TutorialTriggers
