/*
 * Runs the daily reward popup: it lays out the day tiles and two claim buttons, and pays the
 * current day's reward either at once or after a rewarded video. Each showing reloads the
 * configuration and the streak, and both claim paths check that streak before paying. Paying
 * advances the streak in the game state and sets the popup's copy to -1, which blocks another
 * payment until the streak is read again. The ad path keeps its day separately, because the popup
 * is hidden while the video plays.
 */
#include "ui/popups/daily_reward_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/config/game_config.h"
#include "game/data/daily_rewards/daily_reward_data.h"
#include "game/state/game_state.h"
#include "ui/popups/day_reward.h"
#include "ui/popups/popup_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/ui_kit.h"

#include <string>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void DailyRewardPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

// Relies on the frame's SetUpPopup having made "Header" with "_titleText" and "_closeButton", as
// the lookups below are dereferenced directly. The title passed to the frame is empty because a
// localized text is bound to the label instead.
engine::Node* DailyRewardPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    engine::RectTransform& rect = engine::RequireRect(root);
    rect.SetAnchors({0.04f, 0.12f}, {0.96f, 0.72f}); // below the HUD's mission bar
    auto& menu = root.AddComponent<DailyRewardPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "daily");
    engine::Node& header = *root.FindChild("Header");
    PopupTexts::Bind(*header.FindChild("_titleText")->GetComponent<engine::Label>(), "Daily Reward Title");
    // The header's cross closes with the popup's own sound and bookkeeping.
    engine::Node& cross = *header.FindChild("_closeButton");
    cross.GetComponent<engine::Button>()->OnClick().RemoveAllListeners();
    cross.GetComponent<engine::Button>()->OnClick().AddListener(&menu, &DailyRewardPopup::ClosePopup);

    engine::Node& content = Menus::ScreenFrame::Content(menu);
    Parts parts;
    // Four days on the top row, three below.
    for (int i = 0; i < Tiles; ++i)
    {
        const bool top = i < 4;
        const float width = 0.25f;
        // The top row starts at 0, 0.25, 0.5 and 0.75. The lower one starts at 0.125, 0.375 and
        // 0.625 and ends at 0.875, so its three tiles are centred.
        const float x = top ? static_cast<float>(i) * width : 0.125f + static_cast<float>(i - 4) * width;
        const float y = top ? 0.6f : 0.22f;
        parts.dailyRewards.push_back(&MenuElements::DayReward::Build(content, i, {x, y}, {x + width, y + 0.38f}));
    }
    parts.claimButton = &PopupTexts::CaptionButton(content, "_claimButton", {0.02f, 0.0f}, {0.48f, 0.18f}, "Claim");
    parts.claimAdButton =
        &PopupTexts::CaptionButton(content, "_claimAdButton", {0.52f, 0.0f}, {0.98f, 0.18f}, "Claim With Ad", "accent");
    parts.claimButton->OnClick().AddListener(&menu, &DailyRewardPopup::Claim);
    parts.claimAdButton->OnClick().AddListener(&menu, &DailyRewardPopup::ClaimWithAd);
    menu.SetParts(std::move(parts));
    return &root;
}

DailyRewardPopup::~DailyRewardPopup() = default;

// A pending ad request holds a callback that captures this popup, so it is cancelled before the
// popup goes away.
void DailyRewardPopup::OnDestroy()
{
    if (auto* ads = Registry().Resolve<Advertisements::RewardedAdManager>())
    {
        ads->CancelRequest(this);
    }
    Menu::OnDestroy();
}

void DailyRewardPopup::OnMenuShowStarted()
{
    // Hide switched these off on the last claim; without this a popup shown again would have dead
    // buttons.
    for (engine::Button* button : {_parts.claimButton, _parts.claimAdButton})
    {
        if (button != nullptr)
        {
            button->SetInteractable(true);
        }
    }
    if (_parts.claimAdButton != nullptr)
    {
        const auto* ads = Registry().Resolve<Advertisements::RewardedAdManager>();
        // Tested once per showing: a video that becomes ready while the popup is open does not
        // bring the button up.
        _parts.claimAdButton->GetNode().SetActive(ads != nullptr && ads->IsRewardedAdReady());
    }
    PopupTexts::ShowTint(*this);
    SetupPopup();
}

void DailyRewardPopup::OnMenuShowEnded() {}

void DailyRewardPopup::OnMenuHideStarted() { PopupTexts::HideTint(*this); }

void DailyRewardPopup::SetupPopup()
{
    _gameState = Registry().Resolve<State::GameState>();
    const auto* config = Registry().Resolve<Data::GameConfig>();
    _dailyRewardsConfigData = config != nullptr ? config->DailyRewards()
                                                : std::vector<Data::DailyRewards::DailyRewardData*>{};
    engine::Engine* engine = GetEngine();
    // A streak of -1 stands for nothing to claim, here because there is no game state. The
    // engine's clock is passed on when there is one.
    _currentStreak = _gameState == nullptr ? -1
                     : engine != nullptr   ? _gameState->DailyReward.GetStreak(*_gameState, engine->Clock())
                                           : _gameState->DailyReward.GetStreak(*_gameState);
    // Stops at the shorter list: with seven tiles and five configured days, the last two tiles are
    // not initialised.
    for (std::size_t i = 0; i < _parts.dailyRewards.size() && i < _dailyRewardsConfigData.size(); ++i)
    {
        if (_dailyRewardsConfigData[i] != nullptr)
        {
            _parts.dailyRewards[i]->Init(*_dailyRewardsConfigData[i], _currentStreak);
        }
    }
}

// Returns the day to pay, or null with a warning in the log. Streaks count from 1, so a streak of
// 3 reads entry 2. The range is tested before the entry is read, and the argument only words the
// warning.
const Data::DailyRewards::DailyRewardData* DailyRewardPopup::ClaimableDay(const char* how)
{
    if (_gameState == nullptr || _currentStreak < 1 ||
        static_cast<std::size_t>(_currentStreak) > _dailyRewardsConfigData.size() ||
        _dailyRewardsConfigData[static_cast<std::size_t>(_currentStreak - 1)]->Reward() == nullptr)
    {
        engine::Log::Warning(std::string("Daily reward ") + how + " refused: no reward can be claimed today (streak " +
                             std::to_string(_currentStreak) + ")");
        return nullptr;
    }
    return _dailyRewardsConfigData[static_cast<std::size_t>(_currentStreak - 1)];
}

// Switches the buttons off before hiding, so a second press cannot start another claim while the
// popup closes. Both claim methods go on using members after this call, so hiding must not destroy
// the popup on the spot.
void DailyRewardPopup::Hide()
{
    for (engine::Button* button : {_parts.claimButton, _parts.claimAdButton})
    {
        if (button != nullptr)
        {
            button->SetInteractable(false);
        }
    }
    PopupTexts::Play(UISoundType::ConfirmButtom);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}

void DailyRewardPopup::Claim()
{
    Hide();
    ApplyReward();
    // Called even when the claim was refused, so listeners must not take it as proof of payment.
    if (_claimed)
    {
        _claimed();
    }
}

void DailyRewardPopup::ApplyReward()
{
    const Data::DailyRewards::DailyRewardData* day = ClaimableDay("claim");
    if (day == nullptr)
    {
        return;
    }
    day->Reward()->Claim(*_gameState);
    engine::Engine* engine = GetEngine();
    const int days = static_cast<int>(_dailyRewardsConfigData.size());
    engine != nullptr ? _gameState->DailyReward.IncrementStreak(*_gameState, days, engine->Clock())
                      : _gameState->DailyReward.IncrementStreak(*_gameState, days);
    // The day is spent: a further claim is refused until SetupPopup reads the streak again.
    _currentStreak = -1;
}

void DailyRewardPopup::ClaimWithAd()
{
    Hide();
    auto* ads = Registry().Resolve<Advertisements::RewardedAdManager>();
    if (ClaimableDay("ad claim") != nullptr && ads != nullptr)
    {
        // Stored before the request, so the day is already in place should the outcome arrive
        // before the call returns.
        _adStreak = _currentStreak;
        // Tied to this request: a skipped or refused ad leaves nothing behind for a later one to pay.
        if (!ads->ShowRewardedVideo(this, [this](Advertisements::AdOutcome outcome) { OnAdOutcome(outcome); }))
        {
            _adStreak = -1;
        }
    }
    // Does not wait for the video; OnAdOutcome calls it again once the ad has finished.
    if (_claimed)
    {
        _claimed();
    }
}

void DailyRewardPopup::OnAdOutcome(Advertisements::AdOutcome outcome)
{
    // Taken and cleared first, so one request can pay at most once. A further outcome would find
    // -1, which ClaimableDay refuses.
    const int streak = _adStreak;
    _adStreak = -1;
    if (outcome != Advertisements::AdOutcome::Finished)
    {
        return; // nothing paid; the day stays claimable
    }
    // The popup may have been shown again during the video, which rereads the streak, so the day
    // the ad was requested for is put back.
    _currentStreak = streak;
    ApplyAdReward();
    if (_claimed)
    {
        _claimed();
    }
}

// Follows the same steps as ApplyReward but pays through ClaimAdReward. The streak moves on by one
// call either way.
void DailyRewardPopup::ApplyAdReward()
{
    const Data::DailyRewards::DailyRewardData* day = ClaimableDay("ad claim");
    if (day == nullptr)
    {
        return;
    }
    day->Reward()->ClaimAdReward(*_gameState);
    engine::Engine* engine = GetEngine();
    const int days = static_cast<int>(_dailyRewardsConfigData.size());
    engine != nullptr ? _gameState->DailyReward.IncrementStreak(*_gameState, days, engine->Clock())
                      : _gameState->DailyReward.IncrementStreak(*_gameState, days);
    _currentStreak = -1;
}

// Leaves without claiming: the streak is untouched, the buttons stay enabled and the claimed
// callback is not called.
void DailyRewardPopup::ClosePopup()
{
    PopupTexts::Play(UISoundType::Back);
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}
} // namespace Dravik::UI::Popups
