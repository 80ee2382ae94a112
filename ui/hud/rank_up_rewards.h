// The reward displays of the current missions: display i shows the icon and amount of mission i's reward.
#pragma once

#include "engine/core/component.h"

#include <memory>
#include <vector>

namespace engine
{
class Label;
}
namespace Dravik::State::Missions
{
class MissionState;
}

namespace Corvane::UI
{
class RankUpRewards : public engine::Component
{
public:
    struct RewardDisplay
    {
        engine::Label* image = nullptr; // the reward's icon glyph
        engine::Label* amount = nullptr;
    };

    explicit RankUpRewards(std::vector<RewardDisplay> rewards) : _rewards(std::move(rewards)) {}

    void UpdateRewards(const std::vector<std::unique_ptr<Dravik::State::Missions::MissionState>>& missions);
    const std::vector<RewardDisplay>& Rewards() const { return _rewards; }

private:
    std::vector<RewardDisplay> _rewards;
};
} // namespace Corvane::UI
