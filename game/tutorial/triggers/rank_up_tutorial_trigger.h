// Fires when the player reaches one rank.
#pragma once

#include "game/tutorial/tutorial_trigger.h"

namespace Dravik::Tutorial::TutorialTriggers
{
class RankUpTutorialTrigger final : public TutorialTrigger
{
public:
    void Read(const engine::FieldReader& in) override;
    void OnRankUp(int rankReach);

    int _rankTarget = 0;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialTriggers
