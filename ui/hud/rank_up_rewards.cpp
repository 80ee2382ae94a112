/*
 * Fills each reward display from the mission at the same index, going from mission state to
 * definition to reward. The reward's image name is reduced to a glyph key, and that key picks both
 * the icon and its colour. A display whose mission, definition or reward is absent is passed over
 * and keeps its last text.
 */
#include "ui/hud/rank_up_rewards.h"

#include "engine/ui/label.h"
#include "game/missions/mission_definition.h"
#include "game/missions/mission_state.h"
#include "game/missions/rewards/i_reward.h"
#include "ui/theme/theme.h"

#include <string>

namespace Corvane::UI
{
namespace
{
// Reward images are named after the currency or boost they pay; the HUD draws them as the theme's glyphs.
const char* GlyphFor(const std::string& image)
{
    // Tests run top down and the first hit wins, so a name holding both Relic and Boost gives
    // relics. Matching is case-sensitive, and a name with none of these words falls through to
    // cash.
    if (image.find("Hard") != std::string::npos || image.find("Relic") != std::string::npos)
    {
        return "relics";
    }
    if (image.find("Science") != std::string::npos)
    {
        return "science";
    }
    if (image.find("Boost") != std::string::npos)
    {
        return "boosts";
    }
    return "cash";
}

const char* ColorFor(const char* glyph)
{
    // The copy makes == compare characters rather than pointers.
    const std::string name = glyph;
    return name == "relics" ? "relics" : name == "science" ? "science" : name == "boosts" ? "accent" : "cash";
}
} // namespace

void RankUpRewards::UpdateRewards(const std::vector<std::unique_ptr<Dravik::State::Missions::MissionState>>& missions)
{
    const Dravik::UI::Theme& theme = Dravik::UI::Theme::Default();
    for (std::size_t i = 0; i < _rewards.size(); ++i)
    {
        const Dravik::State::Missions::MissionState* mission = i < missions.size() ? missions[i].get() : nullptr;
        const auto* definition =
            mission != nullptr ? Dravik::Data::Missions::MissionDefinition::Of(mission->Mission) : nullptr;
        const auto* reward = definition != nullptr ? definition->Reward() : nullptr;
        if (reward == nullptr)
        {
            continue;
        }
        const char* glyph = GlyphFor(reward->Image());
        if (_rewards[i].image != nullptr)
        {
            _rewards[i].image->SetText(theme.Glyph(glyph));
            _rewards[i].image->SetColor(theme.Color(ColorFor(glyph)));
        }
        if (_rewards[i].amount != nullptr)
        {
            _rewards[i].amount->SetText(reward->Amount());
        }
    }
}
} // namespace Corvane::UI
