// Fires when any production run finishes.
#pragma once

#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Tutorial::TutorialTriggers
{
class FirstSmelt final : public TutorialTrigger
{
public:
    void OnProductionRecipeFinished() { Fire(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
