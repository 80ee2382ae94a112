/*
 * Holds one crate's deck of cards and the state of its buttons, and opens it for relics, for a
 * free-crate counter or after a rewarded video. Initialize must come first: it resolves the
 * services, composes the deck from the card counts, has the factory create the cards and shuffles
 * them. The button methods then derive visibility from the wallet, the free counters, the ad
 * interval and turnOnAds, with Update moving the countdown on. Opening hands the card list to the
 * popup, and OpenCrate marks the deck for renewal at the next ReInitialize. Event subscriptions
 * are mirrored by flags, which Dispose uses to remove what is left.
 */
#include "game/crates/crate.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/system_clock.h"
#include "engine/device/remote_config.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/crates/crate_card.h"
#include "game/crates/crate_deck.h"
#include "game/crates/i_crate_analytics.h"
#include "game/crates/i_crate_card_factory.h"
#include "game/crates/i_crate_open_popup.h"
#include "game/crates/i_rewarded_ads.h"
#include "game/data/crates/crate_data.h"
#include "game/state/game_state.h"

#include <cmath>
#include <cstdio>

namespace
{
using Dravik::Data::Crates::RarityType;

// Supplies the crate name for the spending log; a rarity other than Epic or Legendary reads as
// Common.
const char* RarityName(RarityType rarity)
{
    switch (rarity)
    {
    case RarityType::Epic:
        return "Epic";
    case RarityType::Legendary:
        return "Legendary";
    default:
        return "Common";
    }
}

// Created on first use and shared by the crates that were given no generator of their own.
engine::Random& FallbackRandom()
{
    static engine::Random random;
    return random;
}

const engine::IClock& FallbackClock()
{
    static const engine::SystemClock clock;
    return clock;
}
} // namespace

Crate::Crate() = default;

// The event hub holds this object's address in its subscriptions, so they must go before the
// object does.
Crate::~Crate() { Dispose(); }

// The crate keeps pointers to the factory, the crate data and the services, so these must outlive
// it. A generator that is already set is kept.
void Crate::Initialize(ICrateCardFactory& templates, Dravik::Data::Crates::CrateData& crateData,
                       Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    _gameConfig = services.Resolve<Dravik::Data::GameConfig>();
    _gameState = services.Resolve<Dravik::State::GameState>();
    _events = services.Resolve<Dravik::Events::GameEvents>();
    // The registry's generator is the session's own (production rolls); crates draw from the platform's.
    if (_random == nullptr)
    {
        _random = &FallbackRandom();
    }
    _clock = services.Resolve<engine::IClock>();
    if (_clock == nullptr)
    {
        _clock = &FallbackClock();
    }
    _crateData = &crateData;
    _templates = &templates;

#ifdef OREBIT_DEVELOPMENT_BUILD
    // A development build uses remote counts only when its config asks for them; other builds use
    // them whenever a RemoteConfig is registered.
    const bool useRemote = _gameConfig != nullptr && _gameConfig->UseRemoteConfigValues();
#else
    const bool useRemote = true;
#endif
    if (useRemote)
    {
        if (auto* remote = services.Resolve<engine::RemoteConfig>())
        {
            _counts.ApplyRemote(*remote, crateData.Name());
        }
    }
    // Comes after the remote values so that the choice is made on the final counts, and before
    // Compose, which reads them.
    _counts.SelectNinethCard(*_random);

    if (_gameConfig != nullptr && _gameState != nullptr)
    {
        _candidates = CrateDeck::SortCandidates(*_gameConfig, *_gameState);
        _crateCardsList.clear();
        for (const CrateCardSetup& wanted : CrateDeck::Compose(_counts, crateData, _candidates, *_gameState, *_random))
        {
            // The factory may return null; that card is left out, so the deck can be smaller than
            // the composed list.
            if (CrateCard* card = templates.Create(wanted))
            {
                _crateCardsList.push_back(card);
            }
        }
        // Remembers that ore cards were wanted but no ore was owned, which AddMissingOreCards
        // makes up for later.
        _oreCardsMissing = _counts.OresCards > 0 && _gameState->Resources.Ores.empty();
        RandomizeCards();
    }
    _buttons.openCrateInteractable =
        _gameState != nullptr &&
        Dravik::Core::Wallet::CanSpendHC(_gameState->Wallet, static_cast<float>(crateData.Cost()));
    SetupButtons();
    if (_gameState != nullptr && _gameConfig != nullptr)
    {
        _gameState->CrateAd.SetFirstTimeLogin(_gameConfig->IntervalBetweenCrateAds(), _clock);
    }
}

// Renews the cards and their order only after OpenCrate has set _reInit; otherwise the cards are
// just refreshed in place. Missing ore cards are added first so that they take part in either
// path.
void Crate::ReInitialize()
{
    if (_gameState == nullptr || _crateData == nullptr)
    {
        return;
    }
    _buttons.openCrateInteractable =
        Dravik::Core::Wallet::CanSpendHC(_gameState->Wallet, static_cast<float>(_crateData->Cost()));
    AddMissingOreCards();
    if (_reInit)
    {
        _reInit = false;
        for (CrateCard* card : _crateCardsList)
        {
            card->ReInit();
        }
        RandomizeCards();
    }
    else
    {
        for (CrateCard* card : _crateCardsList)
        {
            card->Refresh();
        }
    }
    SetupButtons();
}

void Crate::UpdateButtons()
{
    if (_gameState == nullptr || _crateData == nullptr)
    {
        return;
    }
    _buttons.openCrateInteractable =
        Dravik::Core::Wallet::CanSpendHC(_gameState->Wallet, static_cast<float>(_crateData->Cost()));
    SetupButtons();
}

void Crate::AddMissingOreCards()
{
    // A new game owns no ore when the deck is composed; its ore cards are dealt once the first ore is owned.
    if (!_oreCardsMissing || _gameState->Resources.Ores.empty() || _templates == nullptr)
    {
        return;
    }
    // Cleared before dealing, so the ore cards are added only once.
    _oreCardsMissing = false;
    for (const CrateCardSetup& wanted : CrateDeck::OreCards(_counts, *_crateData, *_gameState))
    {
        if (CrateCard* card = _templates->Create(wanted))
        {
            _crateCardsList.push_back(card);
        }
    }
    // Shuffles the whole deck again; otherwise the new cards would stay together at its end.
    RandomizeCards();
}

// Shuffles the list in place and passes each position the shuffle reports on to the factory, so
// that the display follows the list.
void Crate::RandomizeCards()
{
    CrateDeck::Shuffle<CrateCard*>(_crateCardsList, *_random,
                                   [this](CrateCard*& card, int position)
                                   {
                                       if (_templates != nullptr)
                                       {
                                           _templates->SetDisplayPosition(card, position);
                                       }
                                   });
}

void Crate::SetupButtons()
{
    if (turnOnAds)
    {
        SetupWatchAd();
    }
    else
    {
        SetupCrateButtons();
    }
}

// Picks one of three displays in order of precedence: a free crate in stock, an ad that may be
// watched, or the countdown to the next one. A free crate returns early, as the ad controls are
// hidden then.
void Crate::SetupWatchAd()
{
    _buttons.openCrateVisible = false;
    if (_gameState->FreeCommonCrates > 0)
    {
        _buttons.freeCrateVisible = true;
        _buttons.watchAdVisible = false;
        return;
    }
    _buttons.freeCrateVisible = false;
    _buttons.watchAdVisible = true;
    if (CanWatchAd())
    {
        auto* ads = _services->Resolve<IRewardedAds>();
        const bool ready = ads != nullptr && ads->IsRewardedAdReady();
        _buttons.adReadyVisible = true;
        _buttons.adReadyInteractable = ready;
        // This method runs repeatedly while no ad is ready, so the flag keeps the handler from
        // being subscribed more than once.
        if (!ready && !_waitingForAdReady && _events != nullptr)
        {
            _events->RewardedAd.AdReady.Subscribe<&Crate::OnAdReady>(this);
            _waitingForAdReady = true;
        }
        _buttons.adCountDownVisible = false;
    }
    else
    {
        _buttons.adReadyVisible = false;
        _buttons.adCountDownVisible = true;
        UpdateCountdown();
    }
    _buttons.relicsCostText = std::to_string(_crateData->Cost());
}

// Only Epic and Legendary crates can show as free here; the common counter is handled by
// SetupWatchAd.
void Crate::SetupCrateButtons()
{
    const RarityType rarity = _crateData->Rarity();
    const bool free = (rarity == RarityType::Epic && _gameState->FreeEpicCrates >= 1) ||
                      (rarity == RarityType::Legendary && _gameState->FreeLegendaryCrates >= 1);
    _buttons.openCrateVisible = !free;
    _buttons.freeCrateVisible = free;
    // The relic button carries the price.
    _buttons.relicsCostText = std::to_string(_crateData->Cost());
}

// Rounds up, so 0.4 seconds left still counts as 1 and zero is not shown early. The result is
// negative once the ad is well overdue; without a config the interval is zero.
std::chrono::seconds Crate::AdTimeLeft() const
{
    const auto interval = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(_gameConfig != nullptr ? _gameConfig->IntervalBetweenCrateAds() : 0.0f));
    const auto due = _gameState->CrateAd.GetLastAdSeen() + interval;
    return std::chrono::ceil<std::chrono::seconds>(due - _clock->UtcNow());
}

bool Crate::CanWatchAd() const
{
    const auto interval = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(_gameConfig != nullptr ? _gameConfig->IntervalBetweenCrateAds() : 0.0f));
    // Strictly greater: with an interval of 300 seconds the ad is still locked at exactly 300 and
    // opens just after.
    return _clock->UtcNow() - _gameState->CrateAd.GetLastAdSeen() > interval;
}

void Crate::UpdateCountdown()
{
    // Clamped because AdTimeLeft goes below zero when overdue, which CountdownText is not written
    // for.
    const std::chrono::seconds left = std::max(std::chrono::seconds{0}, AdTimeLeft());
    const double seconds = static_cast<double>(left.count());
    // Rebuilds the text only when the whole second changes, since Update calls this method again
    // and again during the wait.
    if (seconds == _lastCountdownSeconds)
    {
        return;
    }
    _lastCountdownSeconds = seconds;
    _buttons.adCountdownText = CountdownText(left);
}

// Expects a value of zero or more. Example: 3725 seconds give 1:02:05, and 125 seconds give 02:05
// because the hours are left out below one.
std::string Crate::CountdownText(std::chrono::seconds left)
{
    const long long total = left.count();
    const long long hours = total / 3600;
    const long long minutes = (total % 3600) / 60;
    const long long seconds = total % 60;
    char text[32];
    if (hours >= 1)
    {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
    }
    else
    {
        std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    }
    return text;
}

// Polls for the moment the interval runs out, which no event announces. SetupWatchAd then sets
// adReadyVisible, unless a free crate is on show, and that stops further calls from here.
void Crate::Update()
{
    if (!turnOnAds || _gameState == nullptr)
    {
        return;
    }
    if (!CanWatchAd())
    {
        UpdateCountdown();
    }
    else if (!_buttons.adReadyVisible)
    {
        SetupWatchAd();
    }
}

// Stays silent when no services or no sound bank manager are available.
void Crate::Play(int uiSound)
{
    if (auto* sound = _services != nullptr ? _services->Resolve<SoundSystem::SoundSystemBankManager>() : nullptr)
    {
        sound->PlayAudio(static_cast<UISoundType>(uiSound), false, true, std::nullopt);
    }
}

void Crate::OpenCrate()
{
    if (_gameState == nullptr || _crateData == nullptr)
    {
        return;
    }
    // Nothing could show the reward: the relics must stay where they are.
    auto* popup = _services->Resolve<ICrateOpenPopup>();
    const int cost = _crateData->Cost();
    // SpendHC must stay last in this condition: it takes the relics as it tests, and the earlier
    // checks keep it from running when there is no popup or no card to show. It also checks the
    // balance afresh, whatever the button's state says.
    if (popup == nullptr || _crateCardsList.empty() ||
        !Dravik::Core::Wallet::SpendHC(_gameState->Wallet, static_cast<float>(cost)))
    {
        Play(static_cast<int>(UISoundType::CannotPurchase));
        return;
    }
    Play(static_cast<int>(UISoundType::OpenCrateStart));
    popup->ShowAndPopulate(_crateCardsList, _crateData->Rarity(), cost);
    if (auto* analytics = _services->Resolve<ICrateAnalytics>())
    {
        analytics->LogSpendHC(std::string(RarityName(_crateData->Rarity())) + " Crate", cost);
        analytics->LogCrateBought(_crateData->Rarity());
    }
    // The popup has just been given these cards, so they are not renewed here but at the next
    // ReInitialize.
    _reInit = true;
}

// Returns a reference so that the caller can decrement the stored counter itself. The game state
// and crate data must be set, which OpenFreeCrate checks first.
int& Crate::FreeCounter()
{
    switch (_crateData->Rarity())
    {
    case RarityType::Epic:
        return _gameState->FreeEpicCrates;
    case RarityType::Legendary:
        return _gameState->FreeLegendaryCrates;
    default:
        return _gameState->FreeCommonCrates;
    }
}

void Crate::OpenFreeCrate()
{
    if (_gameState == nullptr || _crateData == nullptr)
    {
        return;
    }
    int& counter = FreeCounter();
    auto* popup = _services->Resolve<ICrateOpenPopup>();
    if (counter <= 0 || popup == nullptr || _crateCardsList.empty())
    {
        // The button can outlive the counter (another screen spent it), and without a popup the crate would be
        // spent unseen; nothing is opened then.
        Play(static_cast<int>(UISoundType::CannotPurchase));
        SetupButtons();
        return;
    }
    // Taken only after the checks above, so a refused opening costs nothing. The popup then gets a
    // cost of 0.
    --counter;
    Play(static_cast<int>(UISoundType::OpenCrateStart));
    popup->ShowAndPopulate(_crateCardsList, _crateData->Rarity(), 0);
}

void Crate::ShowAd()
{
    // Disabled before anything else, so the button does not invite a second press while the
    // request is handled.
    _buttons.adReadyInteractable = false;
    if (isAdPlaying || _events == nullptr)
    {
        return;
    }
    // Subscribed only for a video that can play: with none ready no outcome ever comes, and the handlers would
    // stay to pay for someone else's video.
    auto* ads = _services->Resolve<IRewardedAds>();
    if (ads == nullptr || !ads->IsRewardedAdReady())
    {
        Play(static_cast<int>(UISoundType::CannotPurchase));
        // Rebuilds the buttons from the current state; with ads turned on this can also start the
        // wait for AdReady.
        SetupButtons();
        return;
    }
    // The flag and the handlers are in place before the video is requested, so an outcome raised
    // during that call is not missed.
    isAdPlaying = true;
    _events->RewardedAd.AdFinished.Subscribe<&Crate::OnAdFinished>(this);
    _events->RewardedAd.AdSkipped.Subscribe<&Crate::OnAdSkipped>(this);
    _events->RewardedAd.AdFinishFailed.Subscribe<&Crate::OnAdFinishFailed>(this);
    ads->ShowRewardedVideo();
}

// One outcome ends the viewing, so the handlers for the other two go with it; left behind, they
// would react to a later video.
void Crate::StopWatchingAd()
{
    isAdPlaying = false;
    if (_events == nullptr)
    {
        return;
    }
    _events->RewardedAd.AdFinished.Unsubscribe<&Crate::OnAdFinished>(this);
    _events->RewardedAd.AdSkipped.Unsubscribe<&Crate::OnAdSkipped>(this);
    _events->RewardedAd.AdFinishFailed.Unsubscribe<&Crate::OnAdFinishFailed>(this);
}

// Serves one notification only: it unsubscribes itself and clears the flag so that SetupWatchAd
// can wait again later.
void Crate::OnAdReady()
{
    if (_events != nullptr)
    {
        _events->RewardedAd.AdReady.Unsubscribe<&Crate::OnAdReady>(this);
    }
    _waitingForAdReady = false;
    _buttons.adReadyInteractable = true;
}

// Unsubscribes first, so one video is rewarded once. The counter rises before SetupWatchAd, which
// therefore shows the free crate button, and SetLastAdSeen gets the same clock that CanWatchAd
// measures with.
void Crate::OnAdFinished()
{
    StopWatchingAd();
    ++_gameState->FreeCommonCrates;
    _gameState->CrateAd.SetLastAdSeen(_clock);
    SetupWatchAd();
    if (auto* analytics = _services->Resolve<ICrateAnalytics>())
    {
        analytics->LogAdFinished("ad_commonCrate");
        analytics->LogCommonCrateAdFinished();
    }
}

// Neither the free counter nor the last-seen time is touched, so a skipped video gives no crate
// and does not restart the interval.
void Crate::OnAdSkipped() { StopWatchingAd(); }

void Crate::OnAdFinishFailed() { StopWatchingAd(); }

// Can be called more than once, as the destructor does after an explicit call: each subscription
// is removed under its flag, which is then cleared.
void Crate::Dispose()
{
    if (isAdPlaying)
    {
        StopWatchingAd();
    }
    if (_waitingForAdReady && _events != nullptr)
    {
        _events->RewardedAd.AdReady.Unsubscribe<&Crate::OnAdReady>(this);
        _waitingForAdReady = false;
    }
}
