// What completes a tutorial step. Activated with the tutorial's state when its step starts, an objective listens
// until the player has done what it asks, stops its pointing hand and raises TutorialEvents.StepComplete.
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

namespace Dravik::Tutorial
{
class ITutorialScreens;
} // namespace Dravik::Tutorial

namespace Dravik::Tutorial::TutorialObjectives
{
class TutorialObjective
{
public:
    virtual ~TutorialObjective() = default;

    // Listens, then stores the state.
    virtual void Activate(State::TutorialState* tutorialState);
    virtual void Deactivate();
    virtual void Read(const engine::FieldReader& in);

    bool IsListening() const { return _hub.IsLinked(); }

protected:
    virtual void AddListeners() = 0;
    virtual void RemoveListeners() = 0;
    // Raises StepComplete with the stored state.
    void CompleteStep();
    // The overlay, or null while it is not up.
    static ITutorialScreens* Screens();

    State::TutorialState* _tutorialState = nullptr;
    HubLink _hub;
};
} // namespace Dravik::Tutorial::TutorialObjectives
