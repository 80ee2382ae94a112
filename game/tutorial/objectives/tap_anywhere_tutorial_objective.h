// Done with a tap anywhere on the overlay once the step's text is shown.
#pragma once

#include "game/tutorial/tutorial_objective.h"

namespace Dravik::Tutorial::TutorialObjectives
{
class TapAnywhereTutorialObjective final : public TutorialObjective
{
public:
    // Also switches the overlay's tap-anywhere area on.
    void Activate(State::TutorialState* tutorialState) override;
    void OnTapAnywhere() { CompleteStep(); }

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialObjectives
