// Fires as soon as it is armed: the tutorials a new game starts with.
#pragma once

#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Tutorial::TutorialTriggers
{
class FirstInitTutorialTrigger final : public TutorialTrigger
{
public:
    // Raises the trigger event with the given state at once; stores nothing and adds no listener.
    void Activate(State::TutorialState* state) override;

protected:
    void AddListeners() override {}
    void RemoveListeners() override {}
};
} // namespace Dravik::Tutorial::TutorialTriggers
