// Fires when the player first gets science points: a science-points card claimed from a crate, or bought.
#pragma once

#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Tutorial::TutorialTriggers
{
class SciencePointsTrigger final : public TutorialTrigger
{
public:
    void OnSciencePoints() { Fire(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
