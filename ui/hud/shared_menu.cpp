/*
 * Drives the HUD: currency counters, rank and mission rows, sliding bars and offer buttons.
 * OnMenuLoaded wires it up once the menu service exists, and the mission rows follow when the
 * mission system does. From then on Update copies wallet changes to the labels, while the
 * UpdateNotificationCenter routine polls which offers to show. Buttons lead to popups or the
 * store, and a rewarded ad reports back through a callback that pays the wallet. Services and
 * widgets may be absent, which is why null tests run through the code.
 */
#include "ui/hud/shared_menu.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/device/reachability.h"
#include "engine/text/localization.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "engine/core/clock.h"
#include "framework/format/date_time_parser.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/crates/i_rewarded_ads.h"
#include "game/missions/mission_system.h"
#include "game/state/game_state.h"
#include "game/state/tutorial_state.h"
#include "ui/hud/quest.h"
#include "ui/hud/rank_up_animation.h"
#include "ui/hud/rank_up_rewards.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/rate_me_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/video_ad_popup.h"
#include "ui/screens/crates/crate_ad_popup.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"
#include "ui/screens/store/store_menu.h"
#include "ui/shell/behind_menus.h"
#include "ui/shell/menu_service.h"
#include "ui/shell/tint_menu.h"

#include <cmath>
#include <memory>

namespace Dravik::UI::Menus
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Stays silent when no sound manager is registered, so callers need no check of their own.
void Play(UISoundType sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

// Switches the node at once, without the fade of ActivateButtonWithFadeAnimation, and accepts a
// null button.
void SetButtonActive(engine::Button* button, bool on)
{
    if (button != nullptr)
    {
        button->GetNode().SetActive(on);
    }
}
} // namespace

SharedMenu::SharedMenu(Parts parts) : _parts(std::move(parts)) {}

SharedMenu::~SharedMenu()
{
    // The localization service is looked up again and compared with the one subscribed to, so the
    // stored pointer is not followed after that service has gone or been replaced.
    if (_localeTables != nullptr &&
        Services().Resolve<engine::Localization>() == _localeTables)
    {
        _localeTables->UnsubscribeLocaleChanged(_localeSubscription);
    }
    if (auto* ads = Services().Resolve<Advertisements::RewardedAdManager>())
    {
        // ShowRewardedAd passes a callback that captures this. The request is withdrawn under the
        // same key so that a late outcome does not reach a destroyed menu.
        ads->CancelRequest(this);
    }
    if (_subscribed && _gameEvents != nullptr)
    {
        _gameEvents->Wallet.GainHardCurrency.Unsubscribe<&SharedMenu::OnGainHardCurrency>(this);
    }
}

// Resolves the game state at once, since Update idles without it, and leaves the rest until
// MenuService is available. Inside that callback the service, events and configuration are stored
// first, because the set-up steps after them read these members.
void SharedMenu::OnMenuLoaded()
{
    _gameState = Services().Resolve<State::GameState>();
    // The waits below may be answered after the menu's node is gone, so both callbacks test this
    // handle before they touch self.
    auto alive = std::make_shared<engine::Handle<engine::Node>>(&GetNode());
    SharedMenu* self = this;
    Services().WaitForService<MenuService>(
        [alive, self](MenuService* service)
        {
            if (!*alive)
            {
                return;
            }
            self->_menuService = service;
            self->_gameEvents = Services().Resolve<Events::GameEvents>();
            self->_gameConfig = Services().Resolve<Data::GameConfig>();
            // The flag keeps a second load from registering the gain handler twice, and tells the
            // destructor whether there is something to undo.
            if (self->_gameEvents != nullptr && !self->_subscribed)
            {
                self->_gameEvents->Wallet.GainHardCurrency.Subscribe<&SharedMenu::OnGainHardCurrency>(self);
                self->_subscribed = true;
            }
            self->UpdateRankLevelText();
            self->SetupSettings();
            // With the first tutorial done the bars slide in now. Clearing ShowIntroduction also
            // lets UpdateRewardedAdOffer begin to offer ads, as it returns early while that flag
            // is set.
            if (self->_gameState != nullptr && self->IsTutorialDone(0))
            {
                self->ShowTopAndBottomBars();
                self->_gameState->ShowIntroduction = false;
            }
            // Started after SetupSettings, which hides the offer buttons that this routine reveals
            // later.
            self->StartRoutine(self->UpdateNotificationCenter());
            if (self->_parts.bottomBarExtended != nullptr && service->Loader().IsMenuLoaded(typeid(BehindMenus)))
            {
                service->GetMenu<BehindMenus>().MakeChild(*self->_parts.bottomBarExtended);
            }
            if (Corvane::UI::Menus::IStoreOffers* store = self->Store())
            {
                self->StartRoutine(store->RefreshSpecialOffers());
            }
            self->_loaded = true;
            // A new language writes the mission rows and the rank caption again.
            if (auto* texts = Services().Resolve<engine::Localization>(); texts != nullptr && !self->_localeTables)
            {
                self->_localeTables = texts;
                self->_localeSubscription = texts->SubscribeLocaleChanged(
                    [self](const std::string&)
                    {
                        self->UpdateQuests();
                        if (self->_parts.rankUpScript != nullptr)
                        {
                            self->_parts.rankUpScript->RefreshCaption();
                        }
                    });
            }
            // The rows wait for the missions, which the session starts after the menus may have loaded.
            Services().WaitForService<Core::MissionSystem>(
                [alive, self](Core::MissionSystem* missions)
                {
                    if (*alive)
                    {
                        self->OnMissionsReady(missions);
                    }
                });
        });
}

void SharedMenu::OnMissionsReady(Core::MissionSystem* missions)
{
    _missionSystem = missions;
    UpdateQuests();
}

// Gives null until both the menu service and the store menu are there, so callers must test the
// result.
Corvane::UI::Menus::IStoreOffers* SharedMenu::Store() const
{
    if (_menuService == nullptr || !_menuService->Loader().IsMenuLoaded(typeid(Corvane::UI::Menus::StoreMenu)))
    {
        return nullptr;
    }
    return &_menuService->GetMenu<Corvane::UI::Menus::StoreMenu>();
}

float SharedMenu::CanvasHeight() const
{
    // The cast gives a const method access to LayoutRect. Without a canvas the height falls back
    // to 1920, the same height SpawnRelicIcon assumes.
    const engine::Canvas* canvas = const_cast<SharedMenu*>(this)->LayoutRect().GetCanvas();
    return canvas != nullptr ? canvas->CanvasSize().y : 1920.0f;
}

// Index 1 is the second tutorial. The settings button and the offer poll wait for it, while the
// bars in OnMenuLoaded need just index 0.
bool SharedMenu::IsIntroTutorialCompleted() const { return IsTutorialDone(1); }

bool SharedMenu::IsTutorialDone(std::size_t index) const
{
    // The HUD waits on the first two configured tutorials; one the configuration does not list is never waited on.
    if (_gameConfig != nullptr && _gameConfig->TutorialData().size() <= index)
    {
        return true;
    }
    return _gameState != nullptr && _gameState->Tutorials && _gameState->Tutorials->size() > index &&
           (*_gameState->Tutorials)[index] != nullptr && (*_gameState->Tutorials)[index]->IsComplete;
}

// ---- Counters ----

void SharedMenu::Update()
{
    if (_gameState == nullptr)
    {
        return;
    }
    const State::WalletState& wallet = _gameState->Wallet;
    // The text is formatted again only when the balance differs from the last one drawn, which
    // spares that work on the frames between changes.
    if (!(wallet.SoftCurrency == lastSoftCurrency))
    {
        lastSoftCurrency = wallet.SoftCurrency;
        if (_parts.softCurrency != nullptr)
        {
            _parts.softCurrency->SetText(DisplayFormat::DisplayCurrency(wallet.SoftCurrency));
        }
    }
    // This poll also catches changes that come without the gain event. When the event came first,
    // the balance already equals lastHardCurrency and the call returns early.
    UpdateHardCurrency();
    if (!(wallet.SciencePoints == lastSciencePoints))
    {
        lastSciencePoints = wallet.SciencePoints;
        if (_parts.sciencePointsCurrency != nullptr)
        {
            _parts.sciencePointsCurrency->SetText(DisplayFormat::DisplayCurrency(wallet.SciencePoints));
        }
    }
    RankUpAnimation* rankUp = _parts.rankUpScript;
    if (rankUp == nullptr)
    {
        return;
    }
    // Turns the RankUp flag into start, repeat and stop calls. The frame that first sees the flag
    // just starts the animation, because this block was passed while _rankUpAnimation was still
    // false. DoRankUpAnimation then runs on the following frames until the flag drops.
    if (_rankUpAnimation)
    {
        if (_gameState->RankUp)
        {
            rankUp->DoRankUpAnimation();
        }
        else
        {
            _rankUpAnimation = false;
            rankUp->StopRankUpAnimation();
        }
    }
    if (!_rankUpAnimation && _gameState->RankUp)
    {
        _rankUpAnimation = true;
        rankUp->StartRankUpAnimation();
    }
}

void SharedMenu::OnGainHardCurrency(float) { UpdateHardCurrency(); }

// Decides how a new balance reaches the label: the first one is written directly, a gain plays
// icons and a shake, and a spend plays a shake. After that first write, previousHCValue is moved
// by the animations when they end and not here, so during an animation it still holds the last
// settled balance.
void SharedMenu::UpdateHardCurrency()
{
    if (_gameState == nullptr)
    {
        return;
    }
    const float balance = _gameState->Wallet.HardCurrency;
    const double h = balance;
    if (h == lastHardCurrency)
    {
        return;
    }
    lastHardCurrency = h;
    std::string newHC = DisplayFormat::DisplayCurrency(balance);
    if (previousHCString.empty())
    {
        if (_parts.hardCurrency != nullptr)
        {
            _parts.hardCurrency->SetText(newHC);
        }
        previousHCString = newHC;
        previousHCValue = balance;
        return;
    }
    // A change too small to alter the formatted text plays nothing. previousHCValue stays put, so
    // such changes add up until the text does differ.
    if (previousHCString == newHC)
    {
        return;
    }
    // The comparison is with the settled balance, not with the last one seen. From a settled 10, a
    // balance of 15 starts a gain. If it then falls to 12 during the flight, that is still above
    // 10 and restarts the gain. A fall to 8 starts nothing, and the running routine ends on 8
    // because it reads the wallet last.
    if (balance > previousHCValue)
    {
        showHCAnimationRoutine.Stop();
        showHCAnimationRoutine = StartRoutine(ShowHCAnimation(newHC, balance));
    }
    else if (balance < previousHCValue && !showHCAnimationRoutine.IsRunning())
    {
        showHCAnimationRoutine = StartRoutine(ShowHCDedcutAnimation(newHC, balance));
    }
    previousHCString = newHC;
}

int SharedMenu::FlyingRelicIcons() const
{
    int count = 0;
    for (const engine::Handle<engine::Node>& icon : _flyingIcons)
    {
        // Handles of destroyed icons stay in the list but test false, so the result is the number
        // of icons still alive.
        count += icon ? 1 : 0;
    }
    return count;
}

void SharedMenu::SpawnRelicIcon(int index)
{
    (void)index;
    // spawnHCIcon must not be null here; ShowHCAnimation tests it before calling.
    engine::Node* parent = _parts.spawnHCIcon->Parent();
    if (parent == nullptr || GetEngine() == nullptr)
    {
        return;
    }
    engine::Node& icon = engine::Instantiate(*_parts.spawnHCIcon, *parent);
    engine::RectTransform& rect = engine::RequireRect(icon);
    const engine::Canvas* canvas = LayoutRect().GetCanvas();
    const glm::vec2 size = canvas != nullptr ? canvas->CanvasSize() : glm::vec2(1080.0f, 1920.0f);
    // On a 1080 by 1920 canvas the icon starts at (540, -960), measured from its anchor.
    const glm::vec2 start(size.x * 0.5f, size.y * -0.5f);
    rect.SetAnchoredPosition(start);
    icon.SetActive(true);
    engine::Random& random = GetEngine()->GetRandom();
    // Each axis draws its own distance between 25 and 150 and its own sign, so icons spawned in
    // one go scatter instead of flying as a single stack.
    const float dx = static_cast<float>(random.Range(25, 150)) * static_cast<float>(random.Sign());
    const float dy = static_cast<float>(random.Range(25, 150)) * static_cast<float>(random.Sign());
    // Without a destination node the icon returns to where it started.
    const glm::vec2 end = _parts.relicsDestinationPosition != nullptr
                              ? engine::RequireRect(*_parts.relicsDestinationPosition).AnchoredPosition()
                              : start;
    _flyingIcons.emplace_back(&icon);
    engine::Sequence sequence = engine::TweenRunner::For(*GetEngine()).CreateSequence();
    // Append opens a new step and Join runs beside the step before it. That makes half a second of
    // scattering and growing, then one second of flying and shrinking, 1.5 seconds in all.
    sequence.Append(engine::TweenAnchoredPosition(rect, start + glm::vec2(dx, dy), 0.5f).SetEase(engine::Ease::OutSine))
        .Join(engine::TweenLocalScale(icon, glm::vec3(1.3f, 1.3f, 0.0f), 0.5f).SetEase(engine::Ease::OutSine))
        .Append(engine::TweenAnchoredPosition(rect, end, 1.0f).SetEase(engine::Ease::InCubic))
        .Join(engine::TweenLocalScale(icon, glm::vec3(0.5f, 0.5f, 0.0f), 1.0f).SetEase(engine::Ease::InSine))
        .OnComplete(
            [handle = engine::Handle<engine::Node>(&icon)]
            {
                // The icon may have been destroyed before the sequence ends, for instance together
                // with its parent. The handle then tests false and nothing is destroyed twice.
                if (handle)
                {
                    engine::Destroy(*handle.Get());
                }
            });
}

// Awaited by both balance animations. The rest position is taken once, before the first shake has
// moved the label, and later shakes reuse it.
engine::FrameRoutine SharedMenu::Shake()
{
    if (_parts.hardCurrency == nullptr)
    {
        co_return;
    }
    engine::RectTransform& rect = _parts.hardCurrency->GetRectTransform();
    // A shake still running is ended back at the label's rest, or the new one would start from its offset and
    // the label would drift.
    if (!_hardCurrencyRestKnown)
    {
        _hardCurrencyRest = rect.AnchoredPosition();
        _hardCurrencyRestKnown = true;
    }
    _shake.Kill();
    rect.SetAnchoredPosition(_hardCurrencyRest);
    _shake = engine::ShakeAnchoredPosition(rect, glm::vec2(0.0f, 25.0f), ShakeSeconds, 10, 90.0f, false, true)
                 .SetEase(engine::Ease::OutCubic);
    co_await _shake;
    // Removes whatever offset the tween left. If the routine is stopped during the wait above,
    // this line is not reached and the next Shake restores the position before it starts.
    rect.SetAnchoredPosition(_hardCurrencyRest);
}

engine::FrameRoutine SharedMenu::ShowHCAnimation(std::string newHC, float prevHCValue)
{
    (void)prevHCValue;
    // previousHCValue still holds the settled balance at this point. A gain of 3.7 gives 3 icons
    // and a gain of 0.5 gives none. The cap is applied before the cast, so a huge gain cannot
    // overflow the int.
    const float gained = _gameState->Wallet.HardCurrency - previousHCValue;
    const int icons = gained < 1.0f ? 0 : static_cast<int>(std::min(std::floor(gained), float(MaxRelicIcons)));
    if (_parts.spawnHCIcon != nullptr)
    {
        for (int i = 0; i < icons; ++i)
        {
            SpawnRelicIcon(i);
        }
    }
    // The old number stays up for RelicFlightSeconds while the icons travel.
    co_await engine::WaitSeconds(RelicFlightSeconds);
    if (_parts.hardCurrency != nullptr)
    {
        _parts.hardCurrency->SetText(newHC);
    }
    co_await Shake();
    // The balance may have moved on while the icons flew (a spend never interrupts a gain): the label ends on
    // what the wallet holds now.
    const float now = _gameState->Wallet.HardCurrency;
    previousHCString = DisplayFormat::DisplayCurrency(now);
    previousHCValue = now;
    if (_parts.hardCurrency != nullptr)
    {
        _parts.hardCurrency->SetText(previousHCString);
    }
    // An empty handle lets the next spend pass the IsRunning test in UpdateHardCurrency.
    showHCAnimationRoutine = {};
}

// Despite its name, prevHCValue carries the balance after the spend, as UpdateHardCurrency passes
// it. The wallet is read again after the shake because a further spend in the meantime starts no
// routine of its own. If the balance has moved, the label and both previous values take the newer
// one.
engine::FrameRoutine SharedMenu::ShowHCDedcutAnimation(std::string newHC, float prevHCValue)
{
    if (_parts.hardCurrency != nullptr)
    {
        _parts.hardCurrency->SetText(newHC);
    }
    co_await Shake();
    previousHCString = newHC;
    previousHCValue = prevHCValue;
    const float now = _gameState->Wallet.HardCurrency;
    if (_parts.hardCurrency != nullptr)
    {
        _parts.hardCurrency->SetText(DisplayFormat::DisplayCurrency(now));
    }
    if (now != prevHCValue)
    {
        previousHCString = DisplayFormat::DisplayCurrency(now);
        previousHCValue = now;
    }
    showHCAnimationRoutine = {};
}

// ---- Rank and missions ----

void SharedMenu::UpdateRankLevelText()
{
    if (_parts.rankLevel != nullptr && _gameState != nullptr)
    {
        _parts.rankLevel->SetText(std::to_string(_gameState->Rank));
    }
}

void SharedMenu::OnRankUp()
{
    // The mission system decides whether the rank goes up, and on a refusal nothing else happens.
    // The rate-me test comes after this call because it looks at the rank that RankUp left behind.
    if (_missionSystem == nullptr || !_missionSystem->RankUp(false))
    {
        return;
    }
    UpdateRankLevel();
    UpdateQuests();
    if (CanShowRateMePopup())
    {
        _rateMeRoutine = StartRoutine(ShowRateMePopup());
    }
}

void SharedMenu::OnRankUpDebug()
{
    UpdateRankLevel();
    UpdateQuests();
}

void SharedMenu::UpdateRankLevel()
{
    Play(UISoundType::GeneralButton);
    UpdateRankLevelText();
    // Tests for exactly 2, the rank at which the extended bar first appears, so later rank-ups do
    // not slide it in again. A session that starts at a higher rank gets the bar from
    // ShowTopAndBottomBars.
    if (_gameState != nullptr && _gameState->Rank == 2)
    {
        ShowBottomBarExtended();
    }
}

void SharedMenu::UpdateQuests()
{
    const auto* missions = _missionSystem != nullptr ? &_missionSystem->Missions() : nullptr;
    const int changeRank = _gameConfig != nullptr ? _gameConfig->PlanetChangeRank() : 0;
    // The changeRank > 0 test must come before the % or a missing configuration would divide by
    // zero. With changeRank 10, rank 10 on planet 0 is due, since 10 / 10 - 1 is 0, and the rows
    // are hidden. Once the planet is 1, the next call shows them again. Rank 20 is due on planet 1
    // in the same way.
    const bool planetDue = _gameState != nullptr && changeRank > 0 && _gameState->Rank % changeRank == 0 &&
                           _gameState->Planet == _gameState->Rank / changeRank - 1;
    if (missions == nullptr || missions->empty() || planetDue)
    {
        for (Quest* row : _parts.questsList)
        {
            if (row != nullptr)
            {
                row->GetNode().SetActive(false);
            }
        }
        return;
    }
    for (std::size_t i = 0; i < _parts.questsList.size(); ++i)
    {
        Quest* row = _parts.questsList[i];
        if (row == nullptr)
        {
            continue;
        }
        row->GetNode().SetActive(true);
        // Rows past the end of the mission list stay active and are given null, so Initialize has
        // to cope with it.
        row->Initialize(i < missions->size() ? (*missions)[i].get() : nullptr);
    }
    if (_parts.rankUpRewards != nullptr)
    {
        _parts.rankUpRewards->UpdateRewards(*missions);
    }
}

// ---- Bars ----

void SharedMenu::Slide(engine::Node* bar, float fromY)
{
    if (bar == nullptr)
    {
        return;
    }
    bar->SetActive(true);
    engine::RectTransform& rect = engine::RequireRect(*bar);
    // The rest position is recorded on the bar's first slide alone. A later call may find the bar
    // in mid-slide, and reading its position then would make a halfway point its new home.
    auto rest = _barRest.find(bar);
    if (rest == _barRest.end())
    {
        rest = _barRest.emplace(bar, rect.AnchoredPosition()).first;
    }
    rect.SetAnchoredPosition(glm::vec2(0.0f, fromY));
    // The bar has just jumped to its entry point. With an engine it eases back to rest; without
    // one no tween can run, so it is put there directly.
    if (GetEngine() != nullptr)
    {
        _slides.push_back(
            engine::TweenAnchoredPosition(rect, rest->second, BarSlideSeconds).SetEase(engine::Ease::OutSine));
    }
    else
    {
        rect.SetAnchoredPosition(rest->second);
    }
}

void SharedMenu::ShowTopAndBottomBars()
{
    const float height = CanvasHeight();
    // The sign of the height sets the side a bar enters from: positive for the top and quest bars,
    // negative for the bottom ones.
    Slide(_parts.topBar, height);
    Slide(_parts.questBar, height);
    Slide(_parts.bottomBar, -height);
    if (_gameState != nullptr && _gameState->Rank > 1)
    {
        ShowBottomBarExtended();
    }
}

void SharedMenu::ShowBottomBarExtended() { Slide(_parts.bottomBarExtended, -CanvasHeight()); }

// ---- Buttons ----

void SharedMenu::SetupSettings()
{
    if (_parts.settingsBtn != nullptr)
    {
        _parts.settingsBtn->OnClick().AddListener(this, &SharedMenu::OpenSettings);
    }
    if (_parts.dailyRewardsBtn != nullptr)
    {
        _parts.dailyRewardsBtn->OnClick().AddListener(this, &SharedMenu::ShowDailyRewardPopup);
    }
    // The indices have fixed meanings that must match the arrays in UpdateOffers: 1 is the crate
    // ad, 2 the astro pack and 3 the package, while 0 and 4 are the two relic offers that share a
    // store shortcut.
    if (_parts.offerBtns[1] != nullptr)
    {
        _parts.offerBtns[1]->OnClick().AddListener(this, &SharedMenu::ShowCrateAdPopup);
    }
    for (int index : {0, 4})
    {
        if (_parts.offerBtns[index] != nullptr)
        {
            _parts.offerBtns[index]->OnClick().AddListener(this, &SharedMenu::ShowStoreRelicsSection);
        }
    }
    if (_parts.offerBtns[2] != nullptr)
    {
        _parts.offerBtns[2]->OnClick().AddListener(this, &SharedMenu::ShowAstroPackOfferPopup);
    }
    if (_parts.offerBtns[3] != nullptr)
    {
        _parts.offerBtns[3]->OnClick().AddListener(this, &SharedMenu::ShowPackageOfferPopup);
    }
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Corvane::UI::Menus::StoreMenu)))
    {
        _menuService->GetMenu<Corvane::UI::Menus::StoreMenu>().SetSpecialOffersCountAction(
            [this](int number) { UpdateSpecialOfferIndicator(number); });
    }
    for (engine::Button* ad : {_parts.rewardedAdRelicsBtn, _parts.rewardedAdCurrencyBtn})
    {
        if (ad != nullptr)
        {
            ad->OnClick().AddListener(this, &SharedMenu::ShowRewardedAdPopup);
        }
    }
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::VideoAdPopup)))
    {
        _menuService->GetMenu<Popups::VideoAdPopup>().SetWatchAction([this] { ShowRewardedAd(); });
    }
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::DailyRewardPopup)))
    {
        // Refreshes the button as soon as a reward is claimed instead of at the next poll.
        _menuService->GetMenu<Popups::DailyRewardPopup>().SetClaimedAction([this] { UpdateDailyRewardOffer(); });
    }
    // Offers start hidden, without a fade. UpdateNotificationCenter brings in those that are due
    // once the tutorial is over.
    ActivateAllOfferIcons(false);
    StartRoutine(UpdateSettingsButton());
    // On the back layer an open main screen covers the column; in front it would cover the screen's close button.
    if (_parts.offerColumn != nullptr && _menuService != nullptr &&
        _menuService->Loader().IsMenuLoaded(typeid(BehindMenus)))
    {
        _menuService->GetMenu<BehindMenus>().MakeChild(*_parts.offerColumn);
    }
}

void SharedMenu::ActivateAllOfferIcons(bool status)
{
    SetButtonActive(_parts.rewardedAdRelicsBtn, status);
    SetButtonActive(_parts.rewardedAdCurrencyBtn, status);
    SetButtonActive(_parts.dailyRewardsBtn, status);
    for (engine::Button* button : _parts.offerBtns)
    {
        SetButtonActive(button, status);
    }
}

void SharedMenu::ActivateButtonWithFadeAnimation(engine::Button& button, bool status)
{
    engine::Node& node = button.GetNode();
    // The offer poll calls this again and again, so a button already in the wanted state is left
    // alone; otherwise its fade would start over at each poll.
    if (node.IsActiveSelf() == status)
    {
        return;
    }
    std::vector<engine::TweenHandle>& fades = _buttonFades[&button];
    // Fades of an earlier showing are killed first, as they would go on writing alpha values
    // against the new ones.
    for (engine::TweenHandle& fade : fades)
    {
        fade.Kill();
    }
    fades.clear();
    node.SetActive(status);
    if (!status)
    {
        return;
    }
    // The alpha of each graphic is remembered the first time the button is shown. A later showing
    // could find a value such as 0.4 left by an interrupted fade and would take it for the full
    // one.
    auto authored = _authoredAlphas.find(&button);
    if (authored == _authoredAlphas.end())
    {
        std::vector<std::pair<engine::Handle<engine::Graphic>, float>> alphas;
        for (engine::Graphic* graphic : node.GetComponentsInChildren<engine::Graphic>(false))
        {
            alphas.emplace_back(engine::Handle<engine::Graphic>(graphic), graphic->Alpha());
        }
        authored = _authoredAlphas.emplace(&button, std::move(alphas)).first;
    }
    for (auto& [graphic, alpha] : authored->second)
    {
        // A child destroyed since its alpha was stored tests false here.
        if (!graphic)
        {
            continue;
        }
        graphic->SetAlpha(0.0f);
        if (auto* image = dynamic_cast<engine::UiImage*>(graphic.Get()))
        {
            fades.push_back(engine::TweenAlpha(*image, alpha, ButtonFadeSeconds));
        }
        else if (auto* label = dynamic_cast<engine::Label*>(graphic.Get()))
        {
            fades.push_back(engine::TweenAlpha(*label, alpha, ButtonFadeSeconds));
        }
    }
}

engine::FrameRoutine SharedMenu::UpdateSettingsButton()
{
    // Hiding the button first also matters for the end of this routine, since
    // ActivateButtonWithFadeAnimation fades in just a button that is inactive. If the tutorial is
    // already complete, the loop is skipped and the fade begins straight away.
    SetButtonActive(_parts.settingsBtn, false);
    while (!IsIntroTutorialCompleted())
    {
        co_await engine::WaitSeconds(PollSeconds);
    }
    if (_parts.settingsBtn != nullptr)
    {
        ActivateButtonWithFadeAnimation(*_parts.settingsBtn, true);
    }
}

engine::FrameRoutine SharedMenu::UpdateNotificationCenter()
{
    while (!IsIntroTutorialCompleted())
    {
        co_await engine::WaitSeconds(PollSeconds);
    }
    co_await engine::WaitSeconds(1.0);
    // Runs for as long as the routine lives. The wait at the end of each pass hands control back
    // to the frame; without it the loop would never yield.
    while (true)
    {
        UpdateDailyRewardOffer();
        UpdateRewardedAdOffer();
        UpdateOffers();
        co_await engine::WaitSeconds(PollSeconds);
    }
}

void SharedMenu::UpdateDailyRewardOffer()
{
    if (_parts.dailyRewardsBtn == nullptr || _gameState == nullptr)
    {
        return;
    }
    ActivateButtonWithFadeAnimation(*_parts.dailyRewardsBtn, IsDailyRewardReady());
}

bool SharedMenu::IsDailyRewardReady() const
{
    if (!HasInternetConnection() || _gameState == nullptr)
    {
        return false;
    }
    // The same clock as the popup's claims: the streak test resets a missed streak.
    const engine::IClock* clock = Clock();
    // A streak of -1 means there is nothing to claim now. Other values, 0 included, show the
    // button.
    return (clock != nullptr ? _gameState->DailyReward.GetStreak(*_gameState, *clock)
                             : _gameState->DailyReward.GetStreak(*_gameState)) != -1;
}

bool SharedMenu::HasInternetConnection() const
{
    // A platform without a reachability report counts as connected.
    engine::Engine* engine = GetEngine();
    const engine::Reachability* reachability = engine != nullptr ? engine->Get<engine::Reachability>() : nullptr;
    return reachability == nullptr || reachability->Query() != engine::NetworkReachability::NotReachable;
}

void SharedMenu::UpdateOffers()
{
    Corvane::UI::Menus::IStoreOffers* store = Store();
    if (store == nullptr)
    {
        return;
    }
    // Entry i of shown and times belongs to offerBtns[i] and offerTexts[i], so all four must keep
    // the same order, and offerBtns may hold no more than five entries. Entries 0 and 1 have no
    // countdown, hence the i >= 2 test below.
    const bool shown[] = {store->IsFreeRelicsOfferActivated(), CanWatchCrateAd(), store->IsAstroPackOfferActivated(),
                          store->IsPackageOfferActivated(), store->IsRelicsOfferActivated()};
    const std::string times[] = {{},
                                 {},
                                 store->GetRemainingAstroPackOfferTime(),
                                 store->GetRemainingPackageOfferTime(),
                                 store->GetRemainingRelicsOfferTime()};
    for (std::size_t i = 0; i < _parts.offerBtns.size(); ++i)
    {
        if (_parts.offerBtns[i] == nullptr)
        {
            continue;
        }
        ActivateButtonWithFadeAnimation(*_parts.offerBtns[i], shown[i]);
        if (shown[i] && i >= 2 && _parts.offerTexts[i] != nullptr)
        {
            _parts.offerTexts[i]->SetText(times[i]);
        }
    }
}

void SharedMenu::UpdateSpecialOfferIndicator(int number)
{
    engine::Node* badge = _parts.specialOffersIndicator;
    if (badge == nullptr)
    {
        return;
    }
    // The label is looked up once and kept. If the badge has no such child, the search is repeated
    // on the next call and the badge still switches on and off without a number.
    if (_specialOffersIndicatorText == nullptr)
    {
        if (engine::Node* text = badge->FindChild("Text"))
        {
            _specialOffersIndicatorText = text->GetComponent<engine::Label>();
        }
    }
    if (_specialOffersIndicatorText != nullptr)
    {
        _specialOffersIndicatorText->SetText(std::to_string(number));
    }
    // The badge is switched only when its state has to change: going from 3 to 2 offers alters the
    // text alone, and going to 0 hides it.
    if (number > 0 && !badge->IsActiveSelf())
    {
        badge->SetActive(true);
    }
    else if (number == 0 && badge->IsActiveSelf())
    {
        badge->SetActive(false);
    }
}

// ---- Popups and store shortcuts ----

void SharedMenu::OpenStoreFromSoftCurrency()
{
    if (_menuService != nullptr)
    {
        // A toggle, so pressing a counter while the store is open closes it, unlike the shortcut
        // in ShowStoreRelicsSection.
        _menuService->ToggleMenu<Corvane::UI::Menus::StoreMenu>();
    }
}

void SharedMenu::OpenStoreFromHardCurrency() { OpenStoreFromSoftCurrency(); }

void SharedMenu::OpenStoreFromSciencePointsCurrency() { OpenStoreFromSoftCurrency(); }

void SharedMenu::ShowAstroPackOfferPopup()
{
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::PopupSLAOffer)))
    {
        _menuService->GetMenu<Popups::PopupSLAOffer>().ShowPopup();
    }
    // Plays for each press, even when the popup is not loaded and nothing opens.
    Play(UISoundType::GeneralButton);
}

void SharedMenu::ShowPackageOfferPopup()
{
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::PopupPackageOffer)))
    {
        _menuService->GetMenu<Popups::PopupPackageOffer>().ShowPopup();
    }
    Play(UISoundType::GeneralButton);
}

void SharedMenu::ShowStoreRelicsSection()
{
    if (_menuService == nullptr)
    {
        return;
    }
    auto& store = _menuService->GetMenu<Corvane::UI::Menus::StoreMenu>();
    store.ScrollToRelicsSection();
    // A shortcut into the store: toggling an open store would close it instead.
    if (_menuService->CurrentMenu() != &store)
    {
        _menuService->ToggleMenu(store);
    }
    Play(UISoundType::GeneralButton);
}

void SharedMenu::ShowDailyRewardPopup()
{
    if (_menuService != nullptr)
    {
        _menuService->ShowMenu<Popups::DailyRewardPopup>(true);
    }
    Play(UISoundType::GeneralButton);
}

bool SharedMenu::CanWatchCrateAd() const
{
    auto& services = Corvane::Services::ServiceLocator::Instance();
    auto* ads = services.Resolve<IRewardedAds>();
    // These cheap conditions come first: below rank 2, or with no ad ready, the time since the
    // last ad does not matter.
    if (_gameState == nullptr || _gameState->Rank < 2 || ads == nullptr || !ads->IsRewardedAdReady())
    {
        return false;
    }
    const auto* clock = services.Resolve<engine::IClock>();
    const auto now = clock != nullptr ? clock->UtcNow() : Utils::DateTimeParser::GetDateTimeNow();
    const float interval = _gameConfig != nullptr ? _gameConfig->IntervalBetweenCrateAds() : 0.0f;
    // The comparison is strict: with an interval of 300 seconds, an ad seen exactly 300 seconds
    // ago still blocks the next one. Without a configuration the interval is 0, and a last ad at
    // an earlier moment is enough. Going through double seconds keeps fractions of a second in the
    // interval.
    return now - _gameState->CrateAd.GetLastAdSeen() >
           std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(interval));
}

void SharedMenu::ShowCrateAdPopup()
{
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::CrateAdPopup)))
    {
        _menuService->ShowMenu<Popups::CrateAdPopup>(true);
    }
    Play(UISoundType::GeneralButton);
}

void SharedMenu::OpenSettings()
{
    if (_menuService == nullptr)
    {
        return;
    }
    // Without a loaded TintMenu the settings popup still opens, just with no tint shown for it.
    if (_menuService->Loader().IsMenuLoaded(typeid(TintMenu)))
    {
        auto& popup = _menuService->GetMenu<Popups::SettingsPopup>();
        _menuService->GetMenu<TintMenu>().Show(TintMenu::LayerSiblingIndex(*_menuService, popup.Layer()));
    }
    Play(UISoundType::GeneralButton);
    _menuService->ShowMenu<Popups::SettingsPopup>(true);
}
// ---- Rewarded-ad offer ----

const engine::IClock* SharedMenu::Clock() const
{
    // The result is null when there is no engine. CanAdBeShown then reads the system clock, and
    // IsDailyRewardReady calls the GetStreak form that takes no clock.
    engine::Engine* engine = GetEngine();
    return engine != nullptr ? &engine->Clock() : nullptr;
}

// Works in two states, kept in _showingRewardedAdBtn. With no offer up, it looks for a ready ad
// that the limits allow and picks its type. With an offer up, it checks whether that offer has to
// be withdrawn.
void SharedMenu::UpdateRewardedAdOffer()
{
    const auto* ads = Services().Resolve<Advertisements::RewardedAdManager>();
    const bool ready = ads != nullptr && ads->IsRewardedAdReady();
    if (!_showingRewardedAdBtn)
    {
        if (_gameState == nullptr || _gameState->ShowIntroduction)
        {
            return;
        }
        if (ready && CanAdBeShown())
        {
            SetRewardedVideoAdType();
            // A fresh offer clears the flag, so a finished ad pays only if the popup was opened
            // for this offer.
            _rewardedAdPopupShown = false;
        }
        return;
    }
    // An ad in progress keeps its offer even when no further ad is ready. Withdrawing it would let
    // a later poll draw a new type and change _isAdRelicType before the reward is paid.
    if (!ready && !isAdPlaying)
    {
        _showingRewardedAdBtn = false;
        for (engine::Button* button : {_parts.rewardedAdRelicsBtn, _parts.rewardedAdCurrencyBtn})
        {
            if (button != nullptr)
            {
                ActivateButtonWithFadeAnimation(*button, false);
            }
        }
    }
}

bool SharedMenu::CanAdBeShown()
{
    if (_gameState == nullptr || _gameConfig == nullptr)
    {
        return false;
    }
    const auto now = std::chrono::time_point_cast<Utils::DateTime::duration>(
        Clock() != nullptr ? Clock()->UtcNow() : std::chrono::system_clock::now());
    const double seconds =
        std::chrono::duration<double>(now - Utils::DateTimeParser::Parse(_gameState->RewardedAd.lastAdSeen)).count();
    // Exactly the interval is still too soon: with 120 configured, 120.0 seconds fails and 120.5
    // passes.
    if (!(seconds > static_cast<double>(_gameConfig->IntervalBetweenAds())))
    {
        return false;
    }
    // The reset has to come before the limit is read, or an outdated count could block the ad.
    // With a limit of 5, a count of 4 allows one more ad and a count of 5 does not.
    _gameState->RewardedAd.ResetAdsInADay(Clock());
    return _gameState->RewardedAd.noOfAdsShownInADay < _gameConfig->MaxAdsInADay();
}

void SharedMenu::SetRewardedVideoAdType()
{
    engine::Engine* engine = GetEngine();
    const float r = engine != nullptr ? engine->GetRandom().Range(0.0f, 1.0f) : 0.0f;
    const bool relics = _gameConfig != nullptr && r > _gameConfig->RelicsRewardedAdFrequency();
    engine::Button* button = relics ? _parts.rewardedAdRelicsBtn : _parts.rewardedAdCurrencyBtn;
    if (button != nullptr)
    {
        ActivateButtonWithFadeAnimation(*button, true);
    }
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::VideoAdPopup)))
    {
        _menuService->GetMenu<Popups::VideoAdPopup>().UpdateAdType(relics);
    }
    // Kept for RewardedAdIsFinished, so that the payout matches the button and popup chosen above.
    _isAdRelicType = relics;
    _showingRewardedAdBtn = true;
}

void SharedMenu::ShowRewardedAdPopup()
{
    // RewardedAdIsFinished pays nothing unless this is set, which ties the reward to a press on
    // the offer button.
    _rewardedAdPopupShown = true;
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::VideoAdPopup)))
    {
        _menuService->ShowMenu<Popups::VideoAdPopup>(true);
    }
}

void SharedMenu::ShowRewardedAd()
{
    auto* ads = Services().Resolve<Advertisements::RewardedAdManager>();
    if (isAdPlaying || ads == nullptr)
    {
        return;
    }
    // Set before the request, not after it. An outcome delivered while ShowRewardedVideo is still
    // running clears the flag, and setting it afterwards would leave it stuck at true.
    isAdPlaying = true;
    // The outcome comes to this request only; a refused request leaves no handler behind.
    const bool started = ads->ShowRewardedVideo(this,
                                                [this](Advertisements::AdOutcome outcome)
                                                {
                                                    switch (outcome)
                                                    {
                                                    case Advertisements::AdOutcome::Finished:
                                                        RewardedAdIsFinished();
                                                        return;
                                                    case Advertisements::AdOutcome::Skipped:
                                                        RewardedAdEvents_AdSkipped();
                                                        return;
                                                    case Advertisements::AdOutcome::Failed:
                                                        RewardedAdEvents_AdFinishFailed();
                                                        return;
                                                    }
                                                });
    if (!started)
    {
        // A refused request brings no outcome to clear the flag, so it is undone here; otherwise
        // the test at the top would turn away later attempts.
        isAdPlaying = false;
    }
}

// Clears the playing flag alone. The offer stays up, so the player can try again until
// UpdateRewardedAdOffer finds no ad ready.
void SharedMenu::RewardedAdEvents_AdSkipped() { isAdPlaying = false; }

void SharedMenu::RewardedAdEvents_AdFinishFailed() { isAdPlaying = false; }

void SharedMenu::RewardedAdIsFinished()
{
    isAdPlaying = false;
    // The offer is taken down before the checks below, so it ends even when no reward can be paid.
    // The buttons go at once, without a fade.
    _showingRewardedAdBtn = false;
    SetButtonActive(_parts.rewardedAdRelicsBtn, false);
    SetButtonActive(_parts.rewardedAdCurrencyBtn, false);
    if (!_rewardedAdPopupShown || _gameState == nullptr || _menuService == nullptr ||
        !_menuService->Loader().IsMenuLoaded(typeid(Popups::VideoAdPopup)))
    {
        return;
    }
    // Used up before paying, so a second finish for the same offer gives nothing.
    _rewardedAdPopupShown = false;
    auto& popup = _menuService->GetMenu<Popups::VideoAdPopup>();
    // Read first, because SetRelicsAmount on the relic path updates the popup after the payment.
    const double amount = popup.GetRewardAmount();
    if (_isAdRelicType)
    {
        // The counter needs no call from here: Update sees the changed balance and starts the gain
        // animation.
        Core::Wallet::GainHC(_gameState->Wallet, static_cast<float>(amount));
        // Both payout paths record the time, which starts the interval that CanAdBeShown measures.
        _gameState->RewardedAd.SetLastAdSeen(Clock());
        if (_gameConfig != nullptr)
        {
            popup.SetRelicsAmount(*_gameConfig, *_gameState);
        }
        return;
    }
    Core::Wallet::Gain(_gameState->Wallet, amount, _gameEvents);
    _gameState->RewardedAd.SetLastAdSeen(Clock());
}

// ---- Rate-me ----

bool SharedMenu::CanShowRateMePopup() const
{
    return _gameState != nullptr && _gameConfig != nullptr && _gameState->ShowRateMe &&
           _gameConfig->IsARateUsRank(_gameState->Rank);
}

engine::FrameRoutine SharedMenu::ShowRateMePopup()
{
    // OnRankUp tests the rate-me conditions before this wait and they are not tested again.
    // Whether the popup is loaded is asked afterwards, when it is about to be shown.
    co_await engine::WaitSeconds(3.0);
    if (_menuService != nullptr && _menuService->Loader().IsMenuLoaded(typeid(Popups::RateMePopup)))
    {
        _menuService->ShowMenu<Popups::RateMePopup>(true);
    }
}
} // namespace Dravik::UI::Menus
