/*
 * Builds a small tile with an icon on the left two fifths and an amount beside it, then fills both
 * from a mission reward.
 */
#include "ui/popups/reward_display.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "game/missions/rewards/i_reward.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI
{
RewardDisplay& RewardDisplay::Build(engine::Node& parent, glm::vec2 min, glm::vec2 max)
{
    engine::Node& tile = Kit::Box(parent, "RewardDisplay", min, max);
    engine::Label& image = Kit::Icon(tile, "_image", {0.0f, 0.0f}, {0.4f, 1.0f}, "gift", "text", "body");
    engine::Label& amount = Kit::Text(tile, "_amount", {0.4f, 0.0f}, {1.0f, 1.0f}, "small", "text", true);
    return tile.AddComponent<RewardDisplay>(&image, &amount);
}

// Can be called again for another reward, as it overwrites both labels; a missing label is
// skipped. The amount is shown exactly as the reward supplies it, without formatting.
void RewardDisplay::UpdateReward(const Data::Missions::Rewards::IReward& reward)
{
    if (_image != nullptr)
    {
        _image->SetText(Theme::Default().IconGlyph(reward.Image()));
    }
    if (_amount != nullptr)
    {
        _amount->SetText(reward.Amount());
    }
}
} // namespace Dravik::UI
