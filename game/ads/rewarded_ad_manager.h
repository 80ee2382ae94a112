// The game's only door to the rewarded-video service: initializes it, keeps one ad of the placement
// "rewardedVideo" loaded, shows it on request and reports the outcome. It pays no reward itself.
//
// Two ways to ask for an ad:
//  - ShowRewardedVideo(owner, handler): the outcome comes once to that handler only and the handler is dropped
//    after it; false (and no outcome ever) when nothing could be shown. Another caller's ad never reaches it.
//  - ShowRewardedVideo(): the outcome is raised on RewardedAdEvents (AdFinished, AdSkipped, AdFinishFailed) for
//    whoever subscribed; nothing is raised when no ad is ready.
// AdReady is raised on the hub whenever an ad has loaded. With GameState.RemoveAds set every request pays at once
// without an ad and the manager is always ready. Registered as a service under its own type and under the
// IRewardedAds interfaces of crates and boosts.
#pragma once

#include "engine/core/component.h"
#include "engine/device/rewarded_video.h"
#include "game/ads/ad_outcome.h"
#include "game/boosts/i_boost_screens.h"
#include "game/crates/i_rewarded_ads.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Dravik::Events
{
class GameEvents;
}
namespace Dravik::State
{
class GameState;
}

namespace Dravik::Advertisements
{
class RewardedAdManager final : public engine::Component,
                                public ::IRewardedAds,
                                public Data::Boosts::IRewardedAds,
                                private engine::IRewardedVideoInitializationListener,
                                private engine::IRewardedVideoLoadListener,
                                private engine::IRewardedVideoShowListener
{
public:
    using OutcomeHandler = std::function<void(AdOutcome)>;

    static constexpr const char* NotReadyMessage = "Rewarded video is not ready at the moment! Please try again later!";
    static constexpr double FirstRetrySeconds = 2.0;
    static constexpr double MaxRetrySeconds = 300.0;
    // After focus comes back during a show, how long a completion may still take before the show counts as
    // failed (unscaled seconds, after the one frame of the check).
    static constexpr double FocusGraceSeconds = 1.0;

    std::string GOOGLEPLAYSTOREID = "orebit-desktop";
    bool TESTMODE = false;
    std::string myPlacementId = "rewardedVideo";

    RewardedAdManager() = default;
    ~RewardedAdManager() override;

    void Initialize();
    void LoadRewardedAd();

    // Hub request (see above).
    void ShowRewardedVideo() override;
    // Request tied to `owner`; see above. A second request of the same owner replaces its handler.
    bool ShowRewardedVideo(const void* owner, OutcomeHandler onOutcome);
    // Drops the handler of `owner`'s request, if any (an owner that goes away calls this).
    void CancelRequest(const void* owner);

    bool IsRewardedAdReady() const override;
    bool IsRewardedAdReady() override { return static_cast<const RewardedAdManager*>(this)->IsRewardedAdReady(); }

    void Application_OnFocus(bool focus);

    // ---- State, for tests ----
    bool IsShowingRewardedAd() const { return isShowingRewardedAd; }
    bool IsAdLoaded() const { return isAdReady; }
    double RetryDelaySeconds() const { return _retryDelay; }
    bool IsRetryPending() const { return _retryAt >= 0.0; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Retry
    {
        None,
        Initialize,
        Load,
    };

    void OnInitializationComplete() override;
    void OnInitializationFailed(engine::AdError error, const std::string& message) override;
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, engine::AdError error, const std::string& message) override;
    void OnAdShowFailure(const std::string& placementId, engine::AdError error, const std::string& message) override;
    void OnAdShowStart(const std::string& placementId) override;
    void OnAdShowClick(const std::string& placementId) override;
    void OnAdShowComplete(const std::string& placementId, engine::AdShowCompletionState state) override;

    engine::RewardedVideo* Service() const;
    State::GameState* GetGameState() const;
    bool StartShow(const void* owner, OutcomeHandler onOutcome);
    // Ends the running show once: clears the flag, tells its requester, then asks for the next ad.
    void Resolve(AdOutcome outcome);
    void ScheduleRetry(Retry what);
    double Now() const;

    Events::GameEvents* _gameEvents = nullptr;
    bool isShowingRewardedAd = false;
    bool isAdReady = false;
    // The running show's requester: a handler, or the hub when there is none.
    const void* _owner = nullptr;
    OutcomeHandler _handler;
    bool _hubRequest = false; // the running show answers on the hub
    Retry _retry = Retry::None;
    double _retryAt = -1.0;
    double _retryDelay = FirstRetrySeconds;
    std::int64_t _focusFrame = -1; // the frame focus came back in during a show, or -1
    double _focusDeadline = 0.0;
    bool _subscribed = false;
    bool _warnedNoService = false;
};
} // namespace Dravik::Advertisements
