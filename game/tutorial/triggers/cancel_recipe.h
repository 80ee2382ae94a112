// Fires when any production recipe is cancelled.
#pragma once

#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::State
{
class RecipeState;
} // namespace Dravik::State

namespace Dravik::Tutorial::TutorialTriggers
{
class CancelRecipe final : public TutorialTrigger
{
public:
    void OnCanceled(State::RecipeState*) { Fire(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
