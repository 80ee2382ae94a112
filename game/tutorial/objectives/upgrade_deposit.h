// Done when any deposit upgrade is bought; points at the deposit screen's upgrade cards meanwhile.
#pragma once

#include "game/tutorial/tutorial_objective.h"

namespace Dravik::Tutorial::TutorialObjectives
{
class UpgradeDeposit final : public TutorialObjective
{
public:
    void Activate(State::TutorialState* tutorialState) override;
    void OnUpgradeDeposit();

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialObjectives
