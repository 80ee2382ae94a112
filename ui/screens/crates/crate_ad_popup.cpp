/*
 * Offers a rewarded video and turns a finished one into a free common crate. ButtonYes checks that
 * a video is ready, hides the popup and calls ShowAd, which subscribes to the three ad events and
 * starts the video; the handler of the event that arrives unsubscribes again. Three flags carry
 * the state: _isAdPlaying admits one video at a time, _listening keeps subscribing and
 * unsubscribing in pairs, and _handingOver tells OnDisable to leave the tint alone.
 */
#include "ui/screens/crates/crate_ad_popup.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/crates/i_crate_analytics.h"
#include "game/crates/i_rewarded_ads.h"
#include "game/state/game_state.h"
#include "ui/screens/crates/crate_ad_popup_prefab.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/shell/menu_service.h"
#include "ui/shell/tint_menu.h"

namespace Dravik::UI::Popups
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void CrateAdPopup::Register(engine::PrefabRegistry& prefabs) { prefabs.Register(PrefabName, &Build); }

engine::Node* CrateAdPopup::Build(engine::Node& parent) { return CrateAdPopupPrefab::Build(parent); }

void CrateAdPopup::OnMenuLoaded()
{
    _gameConfig = Services().Resolve<Data::GameConfig>();
    _gameState = Services().Resolve<State::GameState>();
    if (_parts._yesButton != nullptr)
    {
        _parts._yesButton->OnClick().AddListener(this, &CrateAdPopup::ButtonYes);
    }
    if (_parts.noButton != nullptr)
    {
        _parts.noButton->OnClick().AddListener(this, &CrateAdPopup::ButtonNo);
    }
}

void CrateAdPopup::Play(int sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(static_cast<UISoundType>(sound), false, true, std::nullopt);
    }
}

void CrateAdPopup::ShowTint()
{
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        Manager()->GetMenu<Menus::TintMenu>().Show(Menus::TintMenu::LayerSiblingIndex(*Manager(), Layer()));
    }
}

void CrateAdPopup::HideTint()
{
    if (Manager() != nullptr && Manager()->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        Manager()->GetMenu<Menus::TintMenu>().Hide();
    }
}

void CrateAdPopup::OnEnable()
{
    // Each showing starts by undoing what the last one may have left: the handover flag, a
    // disabled yes button and the no-video message.
    _handingOver = false;
    ShowTint();
    if (_parts._yesButton != nullptr)
    {
        _parts._yesButton->SetInteractable(true);
    }
    if (_parts.messageText != nullptr)
    {
        _parts.messageText->GetNode().SetActive(false);
    }
}

void CrateAdPopup::OnDisable()
{
    // Closed by any way while no video plays: nothing follows that would take the dim over.
    if (!_isAdPlaying && !_handingOver)
    {
        HideTint();
    }
    Menu::OnDisable();
}

void CrateAdPopup::OnDestroy()
{
    // The events hold a pointer to this popup, so it must unsubscribe before it is gone, even in
    // the middle of a video.
    RemoveAdListeners();
    Menu::OnDestroy();
}

void CrateAdPopup::ButtonYes()
{
    auto* ads = Services().Resolve<IRewardedAds>();
    // A missing ad service counts as no video. While a video is playing this branch is skipped, so
    // another press ends at the check below and does not show the message.
    if (!_isAdPlaying && (ads == nullptr || !ads->IsRewardedAdReady()))
    {
        // No video to watch: say so and wait for the player to close the popup.
        Play(static_cast<int>(UISoundType::CannotPurchase));
        if (_parts.messageText != nullptr)
        {
            _parts.messageText->SetText(NoVideoText);
            _parts.messageText->GetNode().SetActive(true);
        }
        if (_parts._yesButton != nullptr)
        {
            _parts._yesButton->SetInteractable(false);
        }
        return;
    }
    Play(static_cast<int>(UISoundType::ConfirmButtom));
    if (_isAdPlaying)
    {
        return; // one request at a time
    }
    // The dim now belongs to what follows: the crates screen after a finished video (which may come at once,
    // inside the request, before this popup is switched off), or nobody after a skip or failure.
    _handingOver = true;
    // _handingOver must already be true here: hiding the popup can run OnDisable, and _isAdPlaying
    // is still false at this point, so the tint would go.
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    ShowAd();
}

void CrateAdPopup::ShowAd()
{
    if (_parts._yesButton != nullptr)
    {
        _parts._yesButton->SetInteractable(false);
    }
    if (_isAdPlaying)
    {
        return;
    }
    auto* ads = Services().Resolve<IRewardedAds>();
    if (ads == nullptr)
    {
        return;
    }
    // The flag and the listeners come before the request, since the video may finish inside the
    // call. Otherwise its event would be missed, and a flag set afterwards would stay true and
    // block every later request.
    _isAdPlaying = true;
    AddAdListeners();
    ads->ShowRewardedVideo();
}

void CrateAdPopup::AddAdListeners()
{
    auto* events = Services().Resolve<Events::GameEvents>();
    // Subscribing twice could pay out one video twice, so a popup that is already listening stops
    // here.
    if (events == nullptr || _listening)
    {
        return;
    }
    _listening = true;
    events->RewardedAd.AdFinished.Subscribe<&CrateAdPopup::RewardWithFreeCrate>(this);
    events->RewardedAd.AdSkipped.Subscribe<&CrateAdPopup::RewardedAdEvents_AdSkipped>(this);
    events->RewardedAd.AdFinishFailed.Subscribe<&CrateAdPopup::RewardedAdEvents_AdFinishFailed>(this);
}

void CrateAdPopup::RemoveAdListeners()
{
    auto* events = Services().Resolve<Events::GameEvents>();
    if (events == nullptr || !_listening)
    {
        return;
    }
    _listening = false;
    events->RewardedAd.AdFinished.Unsubscribe<&CrateAdPopup::RewardWithFreeCrate>(this);
    events->RewardedAd.AdSkipped.Unsubscribe<&CrateAdPopup::RewardedAdEvents_AdSkipped>(this);
    events->RewardedAd.AdFinishFailed.Unsubscribe<&CrateAdPopup::RewardedAdEvents_AdFinishFailed>(this);
}

void CrateAdPopup::RewardWithFreeCrate()
{
    // The state may not have been there when the menu loaded, so it is looked up once more before
    // the reward.
    if (_gameState == nullptr)
    {
        _gameState = Services().Resolve<State::GameState>();
    }
    if (_gameState != nullptr)
    {
        // Counted before the crates screen is opened or refreshed below, so that the screen can
        // show the new crate.
        ++_gameState->FreeCommonCrates;
        _gameState->CrateAd.SetLastAdSeen();
    }
    // The video is closed off before any menu changes, so whatever runs during that change finds
    // neither a playing ad nor a live subscription.
    _isAdPlaying = false;
    RemoveAdListeners();
    if (auto* service = Services().Resolve<MenuService>())
    {
        auto& crates = service->GetMenu<Menus::CratesMenu>();
        // A crates screen that is current but already hiding does not count as open and goes to
        // the toggle.
        if (service->CurrentMenu() == &crates && !service->IsMenuHiding())
        {
            // Already open: the reward must not close it; its crates show the new free crate.
            crates.OnMenuShowStarted();
        }
        else
        {
            service->ToggleMenu(crates);
        }
    }
    if (auto* analytics = Services().Resolve<ICrateAnalytics>())
    {
        analytics->LogAdFinished("ad_commonCrate");
        analytics->LogCommonCrateAdFinished();
    }
}

// Skip and failure both end here, with no crate and no new ad time. The tint is hidden here
// because OnDisable left it on during the handover.
void CrateAdPopup::AdEndedWithoutReward()
{
    _isAdPlaying = false;
    RemoveAdListeners();
    HideTint();
}

void CrateAdPopup::RewardedAdEvents_AdSkipped() { AdEndedWithoutReward(); }

void CrateAdPopup::RewardedAdEvents_AdFinishFailed() { AdEndedWithoutReward(); }

void CrateAdPopup::ButtonNo()
{
    Play(static_cast<int>(UISoundType::Back));
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
    // Hidden directly, because OnDisable keeps the tint while a video plays or the handover flag
    // is set.
    HideTint();
}
} // namespace Dravik::UI::Popups
