/*
 * Offers a reward for watching an ad, either relics or cash, and hands the accepted offer to a
 * callback. The relics amount is rolled when the menu loads and kept between showings, while the
 * cash amount is worked out again by UpdateVisuals from the current planet value. Both are reduced
 * by the number of ads shown, as counted by the RewardedAd state. UpdateAdType has to be called
 * before the popup is shown, since it decides which amount, icon and question UpdateVisuals uses.
 * ButtonYes closes the popup and then runs the watch action; paying the reward is left to other
 * code, which can read GetRewardAmount.
 */
#include "ui/popups/video_ad_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/format/display_format.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "ui/popups/popup_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void VideoAdPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* VideoAdPopup::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    auto& menu = root.AddComponent<VideoAdPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "", "video");
    PopupTexts::Bind(*root.FindChild("Header")->FindChild("_titleText")->GetComponent<engine::Label>(),
                     "Video Ad Title");
    engine::Node& content = Menus::ScreenFrame::Content(menu);
    Parts parts;
    parts.rewardText = &Kit::Text(content, "_rewardText", {0.0f, 0.66f}, {1.0f, 1.0f}, "body", "text");
    parts.rewardText->SetWrap(true);
    parts.rewardText->SetBestFit(true, 20.0f, parts.rewardText->FontSize());
    engine::Node& amount = Kit::Box(content, "Amount", {0.1f, 0.36f}, {0.9f, 0.64f});
    // The relics and cash icons fill the same rectangle, so they must not be active together;
    // UpdateVisuals switches them by the ad type.
    parts.relicsImage = &Kit::Icon(amount, "_relicsImage", {0.0f, 0.0f}, {0.3f, 1.0f}, "relics", "relics").GetNode();
    parts.currencyImage = &Kit::Icon(amount, "_currencyImage", {0.0f, 0.0f}, {0.3f, 1.0f}, "cash", "cash").GetNode();
    parts.rewardAmountText = &Kit::Text(amount, "_rewardAmountText", {0.3f, 0.0f}, {0.7f, 1.0f}, "title", "text", true);
    engine::Label& caption = Kit::Text(amount, "_relicsText", {0.7f, 0.0f}, {1.0f, 1.0f}, "body", "relics", true);
    caption.SetBestFit(true, 18.0f, caption.FontSize());
    PopupTexts::Bind(caption, "Relics");
    parts.relicsText = &caption.GetNode();
    parts.noButton = &PopupTexts::CaptionButton(content, "_noButton", {0.02f, 0.0f}, {0.48f, 0.3f}, "No", "bar");
    parts.yesButton = &PopupTexts::CaptionButton(content, "_yesButton", {0.52f, 0.0f}, {0.98f, 0.3f}, "Yes");
    menu.SetParts(parts);
    parts.noButton->OnClick().AddListener(&menu, &VideoAdPopup::ButtonNo);
    parts.yesButton->OnClick().AddListener(&menu, &VideoAdPopup::ButtonYes);
    return &root;
}

VideoAdPopup::~VideoAdPopup() = default;

void VideoAdPopup::OnMenuLoaded()
{
    _gameConfig = Registry().Resolve<Data::GameConfig>();
    _gameState = Registry().Resolve<State::GameState>();
    if (_gameConfig != nullptr && _gameState != nullptr)
    {
        // Rolled here and not in OnMenuShowStarted, so that declining and opening the popup again
        // does not draw a new amount.
        SetRelicsAmount(*_gameConfig, *_gameState);
    }
    // The question is put together from three entries: it is written again in the new locale.
    _localeSubscription = PopupTexts::Tables().SubscribeLocaleChanged(
        [this](const std::string&)
        {
            // A hidden popup can skip the rewrite because OnMenuShowStarted runs UpdateVisuals
            // before the next use.
            if (IsActive() && _gameConfig != nullptr && _gameState != nullptr)
            {
                UpdateVisuals(*_gameConfig, *_gameState);
            }
        });
}

void VideoAdPopup::OnDestroy()
{
    // The subscribed lambda captures this, so it has to be removed before the popup is gone.
    PopupTexts::Tables().UnsubscribeLocaleChanged(_localeSubscription);
    Menu::OnDestroy();
}

void VideoAdPopup::OnEnable() { PopupTexts::ShowTint(*this); }

void VideoAdPopup::OnMenuShowStarted()
{
    _gameConfig = Registry().Resolve<Data::GameConfig>();
    _gameState = Registry().Resolve<State::GameState>();
    if (_gameConfig != nullptr && _gameState != nullptr)
    {
        UpdateVisuals(*_gameConfig, *_gameState);
    }
}

void VideoAdPopup::OnMenuHideStarted() { PopupTexts::HideTint(*this); }

const engine::IClock* VideoAdPopup::Clock() const
{
    engine::Engine* engine = GetEngine();
    return engine != nullptr ? &engine->Clock() : nullptr;
}

// Applies the reduction once per ad already shown, but at most RewardReductionAdLimit - 1 times,
// rounding to a whole number after each step. With a roll of 15, a factor of 0.5 and a limit of 4,
// two ads give 7.5, rounded to 8, then 4; five ads count as three and give 2. The result is at
// least 1, so an offer is never worth nothing.
int VideoAdPopup::ReducedRelics(int roll, int adsToday, const Data::GameConfig& config)
{
    const int reductions = std::max(0, std::min(adsToday, config.RewardReductionAdLimit() - 1));
    float amount = static_cast<float>(roll);
    for (int i = 0; i < reductions; ++i)
    {
        // Halves go to the even neighbour (the default rounding mode).
        amount = std::nearbyint(config.RewardReductionPercentage() * amount);
    }
    return std::max(1, static_cast<int>(amount));
}

void VideoAdPopup::SetRelicsAmount(const Data::GameConfig& config, State::GameState& state)
{
    // Sorting the two bounds keeps the range valid even if the config has them the wrong way
    // round. Without an engine there is no random source, and the lower bound is used.
    const int low = std::min(config.MinRelicsReward(), config.MaxRelicsReward());
    const int high = std::max(config.MinRelicsReward(), config.MaxRelicsReward());
    engine::Engine* engine = GetEngine();
    const int roll = engine != nullptr ? engine->GetRandom().Range(low, high + 1) : low;
    relicsRewardAmount = ReducedRelics(roll, state.RewardedAd.GetNoOfAdsShown(Clock()), config);
}

// Uses the same count of reductions as ReducedRelics, but rounds the share up to a whole percent
// at each step. A share of 0.05 with a factor of 0.5 becomes 2.5 percent, so 0.03, and after a
// second ad 1.5 percent, so 0.02. The share does not fall below 0.01.
float VideoAdPopup::GetCashPercentage(State::GameState& state, const Data::GameConfig& config,
                                      const engine::IClock* clock)
{
    const int reductions =
        std::max(0, std::min(state.RewardedAd.GetNoOfAdsShown(clock), config.RewardReductionAdLimit() - 1));
    float share = config.CashRewardPlanetValuePercentage();
    for (int i = 0; i < reductions; ++i)
    {
        share = std::ceil(share * 100.0f * config.RewardReductionPercentage()) / 100.0f;
    }
    return std::max(0.01f, share);
}

void VideoAdPopup::UpdateVisuals(const Data::GameConfig& config, State::GameState& state)
{
    if (_parts.yesButton != nullptr)
    {
        // ButtonYes disables this button, so it has to be enabled again for the next offer.
        _parts.yesButton->SetInteractable(true);
    }
    // With RemoveAds set, the question leaves out the words about watching an ad.
    const std::string byWatching = state.RemoveAds ? std::string() : PopupTexts::Get("By Watching An Ad");
    std::string amount;
    if (_isRelicsAd)
    {
        if (_parts.rewardText != nullptr)
        {
            _parts.rewardText->SetText(PopupTexts::Get("Relics Ad Question") + byWatching + "?");
        }
        amount = std::to_string(relicsRewardAmount);
    }
    else
    {
        const float product = static_cast<float>(state.PlanetValueLarge() * GetCashPercentage(state, config, Clock()));
        // MinCashReward is the floor: a planet value of 10000 at a share of 0.03 gives 300, which
        // a minimum of 500 would raise to 500. The result is stored so that GetRewardAmount
        // returns the sum the player was shown.
        currencyRewardAmount = static_cast<double>(std::max(config.MinCashReward(), product));
        if (_parts.rewardText != nullptr)
        {
            _parts.rewardText->SetText(PopupTexts::Get("Cash Ad Question") + byWatching + "?");
        }
        amount = DisplayFormat::DisplayCurrency(currencyRewardAmount);
    }
    if (_parts.rewardAmountText != nullptr)
    {
        _parts.rewardAmountText->SetText(amount);
    }
    for (engine::Node* relics : {_parts.relicsImage, _parts.relicsText})
    {
        if (relics != nullptr)
        {
            relics->SetActive(_isRelicsAd);
        }
    }
    if (_parts.currencyImage != nullptr)
    {
        _parts.currencyImage->SetActive(!_isRelicsAd);
    }
}

double VideoAdPopup::GetRewardAmount() const
{
    return _isRelicsAd ? static_cast<double>(relicsRewardAmount) : currencyRewardAmount;
}

void VideoAdPopup::Close()
{
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    PopupTexts::HideTint(*this);
}

void VideoAdPopup::ButtonYes()
{
    if (_parts.yesButton != nullptr)
    {
        // Disabled first, so that a second press while the popup is closing cannot ask for another
        // ad.
        _parts.yesButton->SetInteractable(false);
    }
    PopupTexts::Play(UISoundType::ConfirmButtom);
    Close();
    // Runs after Close, so the popup is already on its way out when the ad is requested. The check
    // matters because calling an empty std::function throws.
    if (_watch)
    {
        _watch();
    }
}

void VideoAdPopup::ButtonNo()
{
    PopupTexts::Play(UISoundType::ConfirmButtom);
    Close();
}
} // namespace Dravik::UI::Popups
