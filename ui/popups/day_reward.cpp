/*
 * Builds one day's tile and fills it from the day's data. Build creates the labels, glow and
 * overlay as child nodes and hands their pointers to the component. Init may run again on the same
 * tile: it calls ResetTile first, then writes the texts and picks the look from the day number and
 * the streak. Both depend on the child order made in Build, because the overlay changes its place
 * among the siblings with the look.
 */
#include "ui/popups/day_reward.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"
#include "game/data/daily_rewards/daily_reward_data.h"
#include "ui/popups/popup_texts.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

#include <string>

namespace Dravik::UI::MenuElements
{
namespace
{
constexpr std::string_view NamesTable = "GameData";
}

// Later children draw over earlier ones, so the overlay dims the texts of a done day while the
// check mark, added last, stays on top of it.
DayReward& DayReward::Build(engine::Node& parent, int index, glm::vec2 min, glm::vec2 max)
{
    engine::Node& tile = Kit::Box(parent, "_dailyRewards" + std::to_string(index), min, max, 6.0f);
    Kit::Panel(tile, "card");
    Parts parts;
    engine::Node& glow = Kit::Box(tile, "glow", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Panel(glow, "badge").SetAlpha(0.25f);
    parts.glow = &glow;
    parts.dayLabel = &Kit::Text(tile, "dayNo", {0.0f, 0.8f}, {1.0f, 0.98f}, "small", "textSecondary", true);
    parts.rewardImage = &Kit::Icon(tile, "rewardImage", {0.15f, 0.38f}, {0.85f, 0.8f}, "gift", "text");
    parts.amountText = &Kit::Text(tile, "amountText", {0.02f, 0.04f}, {0.98f, 0.38f}, "small", "text", true);
    parts.amountText->SetWrap(true);
    // The label's own size is the upper limit, so a long name shrinks towards 14 and never grows.
    parts.amountText->SetBestFit(true, 14.0f, parts.amountText->FontSize());
    parts.additionalInfoText = &Kit::Text(tile, "additionalInfoText", {0.0f, 0.0f}, {1.0f, 0.12f}, 16.0f);
    engine::Node& overlay = Kit::Box(tile, "overlay", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Panel(overlay, "dim");
    // The overlay covers the whole tile, so it must not catch presses meant for what lies under
    // it.
    overlay.GetComponent<engine::UiImage>()->SetRaycastTarget(false);
    parts.overlay = &overlay;
    parts.overlayCheckmark = &Kit::Icon(tile, "overlayCheckmark", {0.2f, 0.3f}, {0.8f, 0.8f}, "check", "completed")
                                  .GetNode();
    return tile.AddComponent<DayReward>(parts);
}

// Needed before each fill because Init mostly switches parts on; an old glow, extra line or check
// mark would otherwise stay. The overlay's colour is not restored here, as Init sets it for both
// looks that show it.
void DayReward::ResetTile()
{
    if (_parts.amountText != nullptr)
    {
        // An enabled binding could write its own entry over the text that Init puts together.
        if (auto* binding = _parts.amountText->GetNode().GetComponent<engine::LocalizedLabel>())
        {
            binding->SetEnabled(false);
        }
        _parts.amountText->SetText("");
        _parts.amountText->GetNode().SetActive(false);
    }
    if (_parts.additionalInfoText != nullptr)
    {
        _parts.additionalInfoText->GetNode().SetActive(false);
    }
    for (engine::Node* node : {_parts.overlay, _parts.overlayCheckmark, _parts.glow})
    {
        if (node != nullptr)
        {
            node->SetActive(false);
        }
    }
    if (_parts.overlay != nullptr)
    {
        // Undoes the move to index 1 made for the current day. With the seven children from Build
        // the overlay returns to index 5, just under the check mark at 6; below two children the
        // index is held at 0.
        const std::size_t siblings = GetNode().ChildCount();
        _parts.overlay->SetSiblingIndex(static_cast<std::ptrdiff_t>(siblings >= 2 ? siblings - 2 : 0));
    }
    _look = Look::Plain;
}

// A streak of 3 makes days 1 and 2 Done, day 3 Current and day 4 Plain; a streak of -1 leaves the
// tile Plain.
void DayReward::Init(const Data::DailyRewards::DailyRewardData& data, int currentStreak)
{
    ResetTile();
    const Data::DailyRewards::Rewards::IDailyReward* reward = data.Reward();
    if (_parts.rewardImage != nullptr && reward != nullptr)
    {
        _parts.rewardImage->SetText(Theme::Default().IconGlyph(reward->Image()));
        _parts.rewardImage->SetColor(reward->RewardImageColor());
    }
    dayNo = data.Day();
    if (_parts.dayLabel != nullptr)
    {
        Popups::PopupTexts::Bind(*_parts.dayLabel, "Day Number", {std::to_string(dayNo)}).RefreshString();
    }
    if (_parts.amountText != nullptr)
    {
        std::string text;
        if (!data.DisplayName().empty())
        {
            text = Popups::PopupTexts::Tables().GetEntry(NamesTable, data.DisplayName());
        }
        // An amount of 1 is left out, so such a reward shows just its name. A larger one goes on a
        // second line under the name, or stands alone without one.
        if (reward != nullptr && reward->Amount() > 1)
        {
            text += (text.empty() ? "" : "\n") + reward->AmountString();
        }
        _parts.amountText->SetText(text);
        _parts.amountText->GetNode().SetActive(!text.empty());
    }
    if (!data.AdditionalInfo().empty() && _parts.additionalInfoText != nullptr)
    {
        _parts.additionalInfoText->SetText(
            Popups::PopupTexts::Tables().GetEntry(NamesTable, data.AdditionalInfo()));
        _parts.additionalInfoText->GetNode().SetActive(true);
    }
    if (_parts.overlay != nullptr && currentStreak != -1)
    {
        if (dayNo < currentStreak)
        {
            _parts.overlay->SetActive(true);
            if (_parts.overlayCheckmark != nullptr)
            {
                _parts.overlayCheckmark->SetActive(true);
            }
            _look = Look::Done;
        }
        else if (dayNo == currentStreak)
        {
            // The current day's frame sits behind the tile's content.
            _parts.overlay->SetSiblingIndex(1);
            _parts.overlay->SetActive(true);
            if (auto* image = _parts.overlay->GetComponent<engine::UiImage>())
            {
                image->SetColor(Theme::Default().Color("accent"));
                image->SetAlpha(0.35f);
            }
            _look = Look::Current;
        }
    }
    // Done is set only where the overlay exists, so the pointer needs no second check. The colour
    // has to be written because the overlay may still carry the accent from when this day was
    // Current.
    if (_look == Look::Done)
    {
        if (auto* image = _parts.overlay->GetComponent<engine::UiImage>())
        {
            engine::Color dim = Theme::Default().Color("dim");
            dim.a = 0.6f; // the day stays readable under its check mark
            image->SetColor(dim);
        }
    }
    // The sprite's name only decides whether the glow appears; the picture is the badge panel from
    // Build.
    if (!data.GlowSprite().empty() && _parts.glow != nullptr)
    {
        _parts.glow->SetActive(true);
    }
}
} // namespace Dravik::UI::MenuElements
