/*
 * Keeps a rewarded video loaded, shows it on request and turns the show into one outcome.
 * Initialization leads to a load, a loaded ad sets isAdReady, StartShow uses it up, and the
 * service's callbacks or the focus check in Update end the show through Resolve, which loads the
 * next ad. Failed initializations and loads are repeated from Update after a growing delay. An
 * outcome goes to the request's handler, or to the game events when the request came without one.
 */
#include "game/ads/rewarded_ad_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <utility>

namespace Dravik::Advertisements
{
namespace
{
Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

RewardedAdManager::~RewardedAdManager() = default;

void RewardedAdManager::Awake()
{
    Registry().RegisterInstance<RewardedAdManager>(this);
    // The casts pick the right base of this object, so each interface is registered with its own
    // pointer.
    Registry().RegisterInstance<::IRewardedAds>(static_cast<::IRewardedAds*>(this));
    Registry().RegisterInstance<Data::Boosts::IRewardedAds>(static_cast<Data::Boosts::IRewardedAds*>(this));
}

void RewardedAdManager::Start()
{
#ifdef OREBIT_DEVELOPMENT_BUILD
    // Set before Initialize, which passes the flag to the service.
    TESTMODE = true;
#endif
    Initialize();
    Registry().WaitForService<Events::GameEvents>(
        [this](Events::GameEvents* events)
        {
            // Keeps a repeated call from subscribing twice.
            if (_subscribed || events == nullptr)
            {
                return;
            }
            _gameEvents = events;
            _gameEvents->Application.Focus.Subscribe<&RewardedAdManager::Application_OnFocus>(this);
            _subscribed = true;
        });
}

void RewardedAdManager::OnDestroy()
{
    // The pointers are compared before the stored one is used, so a hub that has left the registry
    // or been replaced is not called.
    if (_subscribed && Registry().Resolve<Events::GameEvents>() == _gameEvents)
    {
        _gameEvents->Application.Focus.Unsubscribe<&RewardedAdManager::Application_OnFocus>(this);
    }
    _subscribed = false;
    if (engine::RewardedVideo* service = Service())
    {
        // dynamic_cast to void gives the address of the whole object, which is the same from
        // whichever base the service knows this listener.
        service->Forget(dynamic_cast<const void*>(this));
    }
    // A newer manager may have registered itself in the meantime, and its entries must stay.
    if (Registry().Resolve<RewardedAdManager>() == this)
    {
        Registry().Remove<RewardedAdManager>();
        Registry().Remove<::IRewardedAds>();
        Registry().Remove<Data::Boosts::IRewardedAds>();
    }
    _handler = nullptr;
}

engine::RewardedVideo* RewardedAdManager::Service() const
{
    engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Get<engine::RewardedVideo>() : nullptr;
}

State::GameState* RewardedAdManager::GetGameState() const { return Registry().Resolve<State::GameState>(); }

// Unscaled time lets the retries and the focus deadline run on while the game's time is slowed or
// stopped.
double RewardedAdManager::Now() const
{
    engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->GetTime().UnscaledTimeSinceStart() : 0.0;
}

void RewardedAdManager::Initialize()
{
    engine::RewardedVideo* service = Service();
    if (service == nullptr)
    {
        if (!_warnedNoService)
        {
            engine::Log::Warning("No rewarded video service: ads are never ready");
            _warnedNoService = true;
        }
        return;
    }
    service->Initialize(GOOGLEPLAYSTOREID, TESTMODE, *this);
}

void RewardedAdManager::LoadRewardedAd()
{
    // Stays false until OnAdLoaded, so no show can start while the load is under way.
    isAdReady = false;
    if (engine::RewardedVideo* service = Service())
    {
        service->Load(myPlacementId, *this);
    }
}

bool RewardedAdManager::IsRewardedAdReady() const
{
    const State::GameState* state = GetGameState();
    return (state != nullptr && state->RemoveAds) || isAdReady;
}

void RewardedAdManager::ShowRewardedVideo() { StartShow(nullptr, nullptr); }

bool RewardedAdManager::ShowRewardedVideo(const void* owner, OutcomeHandler onOutcome)
{
    return StartShow(owner, std::move(onOutcome));
}

// Returns true when the request was accepted. On false the handler is dropped uncalled, so the
// caller must deal with the refusal itself.
bool RewardedAdManager::StartShow(const void* owner, OutcomeHandler onOutcome)
{
    // Players with RemoveAds get the reward without a video, and the handler runs before this call
    // returns.
    if (const State::GameState* state = GetGameState(); state != nullptr && state->RemoveAds)
    {
        if (onOutcome)
        {
            onOutcome(AdOutcome::Finished);
        }
        else if (_gameEvents != nullptr || (_gameEvents = Registry().Resolve<Events::GameEvents>()) != nullptr)
        {
            _gameEvents->RewardedAd.OnAdFinished();
        }
        return true;
    }
    engine::RewardedVideo* service = Service();
    if (!isAdReady || service == nullptr || isShowingRewardedAd)
    {
        engine::Log::Info(NotReadyMessage);
        return false;
    }
    isShowingRewardedAd = true;
    isAdReady = false; // the loaded ad is used up by this show
    _owner = owner;
    // Remembered separately, because an empty _handler later on can also mean that the owner
    // cancelled.
    _hubRequest = !onOutcome;
    _handler = std::move(onOutcome);
    _focusFrame = -1;
    // Called after the request's state is set, so a callback from inside Show would already find
    // it.
    service->Show(myPlacementId, *this);
    return true;
}

void RewardedAdManager::CancelRequest(const void* owner)
{
    // The null check matters because a request made without an owner also stores null. The video
    // itself goes on: isShowingRewardedAd stays set, and Resolve later ends the show without
    // telling anyone.
    if (owner != nullptr && _owner == owner)
    {
        _handler = nullptr;
        _owner = nullptr;
    }
}

// Starts the wait for a show that may have ended without a report. Another return of focus during
// the same show starts the wait anew.
void RewardedAdManager::Application_OnFocus(bool focus)
{
    if (!focus || !isShowingRewardedAd)
    {
        return;
    }
    engine::Engine* engine = GetEngine();
    _focusFrame = engine != nullptr ? engine->GetTime().FrameCount() : 0;
    _focusDeadline = Now() + FocusGraceSeconds;
}

void RewardedAdManager::Update()
{
    engine::Engine* engine = GetEngine();
    // Both a later frame and the grace time are required, so a report that arrives shortly after
    // the focus still decides the outcome.
    if (_focusFrame >= 0 && isShowingRewardedAd && engine != nullptr &&
        engine->GetTime().FrameCount() > _focusFrame && Now() >= _focusDeadline)
    {
        // Focus came back and the show never reported: count it as failed.
        _focusFrame = -1;
        Resolve(AdOutcome::Failed);
    }
    if (_retry != Retry::None && Now() >= _retryAt)
    {
        const Retry what = _retry;
        // Cleared before the call, since an attempt that fails at once schedules a new retry that
        // must not be wiped.
        _retry = Retry::None;
        _retryAt = -1.0;
        what == Retry::Initialize ? Initialize() : LoadRewardedAd();
    }
}

// Holds one pending retry, so a new one replaces the old. The delay doubles after use up to the
// cap: starting from 2 seconds, the waits would be 2, 4 and 8.
void RewardedAdManager::ScheduleRetry(Retry what)
{
    _retry = what;
    _retryAt = Now() + _retryDelay;
    _retryDelay = std::min(_retryDelay * 2.0, MaxRetrySeconds);
}

void RewardedAdManager::OnInitializationComplete()
{
    // A success brings the next failure back to the shortest wait.
    _retryDelay = FirstRetrySeconds;
    LoadRewardedAd();
}

void RewardedAdManager::OnInitializationFailed(engine::AdError, const std::string& message)
{
    engine::Log::Warning("Rewarded video initialization failed: " + message);
    ScheduleRetry(Retry::Initialize);
}

void RewardedAdManager::OnAdLoaded(const std::string&)
{
    _retryDelay = FirstRetrySeconds;
    isAdReady = true;
    if (_gameEvents != nullptr || (_gameEvents = Registry().Resolve<Events::GameEvents>()) != nullptr)
    {
        _gameEvents->RewardedAd.OnAdReady();
    }
}

void RewardedAdManager::OnAdFailedToLoad(const std::string& placementId, engine::AdError, const std::string& message)
{
    engine::Log::Warning("Rewarded video " + placementId + " failed to load: " + message);
    ScheduleRetry(Retry::Load);
}

void RewardedAdManager::OnAdShowFailure(const std::string& placementId, engine::AdError, const std::string& message)
{
    engine::Log::Warning("Rewarded video " + placementId + " failed to show: " + message);
    // A failure reported after the request was resolved is logged but gives no second outcome.
    if (isShowingRewardedAd)
    {
        Resolve(AdOutcome::Failed);
    }
}

void RewardedAdManager::OnAdShowStart(const std::string&) {}

void RewardedAdManager::OnAdShowClick(const std::string&) {}

void RewardedAdManager::OnAdShowComplete(const std::string&, engine::AdShowCompletionState state)
{
    if (!isShowingRewardedAd)
    {
        // Already counted as failed by the focus check: one outcome per request.
        return;
    }
    switch (state)
    {
    case engine::AdShowCompletionState::COMPLETED:
        Resolve(AdOutcome::Finished);
        return;
    case engine::AdShowCompletionState::SKIPPED:
        Resolve(AdOutcome::Skipped);
        return;
    case engine::AdShowCompletionState::UNKNOWN:
        Resolve(AdOutcome::Failed);
        return;
    }
}

// Ends the show and delivers its outcome. The request is moved into locals and the members are
// cleared first, so a handler may start another show without its new request being overwritten
// here.
void RewardedAdManager::Resolve(AdOutcome outcome)
{
    isShowingRewardedAd = false;
    _focusFrame = -1;
    OutcomeHandler handler = std::move(_handler);
    const bool hubRequest = _hubRequest;
    _hubRequest = false;
    _handler = nullptr;
    _owner = nullptr;
    // The next ad is asked for first, so a handler that offers again sees the true readiness.
    LoadRewardedAd();
    if (handler)
    {
        handler(outcome);
        return;
    }
    if (!hubRequest)
    {
        return; // its owner cancelled the request
    }
    // Looked up now if the hub was not known before; with no hub there is nobody to tell.
    if (_gameEvents == nullptr && (_gameEvents = Registry().Resolve<Events::GameEvents>()) == nullptr)
    {
        return;
    }
    switch (outcome)
    {
    case AdOutcome::Finished:
        _gameEvents->RewardedAd.OnAdFinished();
        return;
    case AdOutcome::Skipped:
        _gameEvents->RewardedAd.OnAdSkipped();
        return;
    case AdOutcome::Failed:
        _gameEvents->RewardedAd.OnAdFinishFailed();
        return;
    }
}
} // namespace Dravik::Advertisements
