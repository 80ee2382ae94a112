/*
 * Tests the rewarded ad manager against a scripted video service, from starting the service
 * through loading and showing an ad to delivering its outcome. The fixture registers the events
 * and the game state, hands the scripted service to the engine and records what arrives on the
 * event hub. Each test scripts the service's answers first, then boots the manager and steps the
 * driver, because the service answers on later frames and not inside the request. A request with a
 * handler gets its outcome there, while a plain request is answered on the hub, so tests watch
 * both to see that nothing arrives twice or at the wrong place.
 */
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/scripted_rewarded_video.h"
#include "engine/testing/driver.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/state/game_state.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{
using Dravik::Advertisements::AdOutcome;
using Dravik::Advertisements::RewardedAdManager;
using Script = engine::ScriptedRewardedVideo::ShowScript;

class RewardedAdManagerTest : public ::testing::Test
{
protected:
    // Events, state and video service must be in place before Boot, since the manager is created
    // there and looks for them. The locator is shared by the whole process, so it is reset first
    // to drop what an earlier test registered.
    RewardedAdManagerTest()
    {
        Corvane::Services::ServiceLocator::Reset();
        Registry().RegisterInstance<Dravik::Events::GameEvents>(&events_);
        Registry().RegisterInstance<Dravik::State::GameState>(&state_);
        driver_.GetEngine().Set<engine::RewardedVideo>(&video_);
        finished_ = events_.RewardedAd.AdFinished.Connect([this] { hub_.push_back("finished"); });
        skipped_ = events_.RewardedAd.AdSkipped.Connect([this] { hub_.push_back("skipped"); });
        failed_ = events_.RewardedAd.AdFinishFailed.Connect([this] { hub_.push_back("failed"); });
        ready_ = events_.RewardedAd.AdReady.Connect([this] { ++readyEvents_; });
    }
    ~RewardedAdManagerTest() override
    {
        // The scene goes first, while the service and the registry entries still exist, because a
        // manager that is destroyed withdraws its callbacks and its registration. After that the
        // engine and the locator let go of pointers to members of this fixture.
        driver_.GetScene().Clear();
        driver_.GetEngine().Set<engine::RewardedVideo>(nullptr);
        Corvane::Services::ServiceLocator::Reset();
    }
    static Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }

    // Boots the manager and steps until its first ad has loaded.
    void Boot(int frames = 3)
    {
        // The three default frames match the three stages of a normal start: the first requests
        // initialization, the second the load, and the third finds the ad ready. Tests that need
        // to see a stage on its own pass a smaller count or step themselves.
        driver_.Boot([this](engine::Scene& scene)
                     { manager_ = &scene.CreateNode("Ads").AddComponent<RewardedAdManager>(); });
        driver_.Step(frames);
    }
    // A request with its own handler; the outcomes it heard are collected in `heard`.
    bool Request(std::vector<AdOutcome>& heard, const void* owner)
    {
        // The owner is only an identity by which CancelRequest finds the request again. The
        // handler keeps a reference to the vector, so the vector must outlive the request.
        return manager_->ShowRewardedVideo(owner, [&heard](AdOutcome outcome) { heard.push_back(outcome); });
    }

    Dravik::Events::GameEvents events_;
    Dravik::State::GameState state_;
    engine::testing::Driver driver_;
    // Built from the engine inside the driver, so it has to be declared after driver_. Members are
    // destroyed in reverse order, which also ends it before the engine.
    engine::ScriptedRewardedVideo video_{driver_.GetEngine()};
    RewardedAdManager* manager_ = nullptr;
    std::vector<std::string> hub_;
    int readyEvents_ = 0;
    // Declared last and so destroyed first, which ends the connections before the vector and
    // counter their handlers write to are gone.
    Dravik::Events::Subscription finished_, skipped_, failed_, ready_;
};

TEST_F(RewardedAdManagerTest, StartsTheServiceInTestModeAndLoadsOneAdOnLaterFrames)
{
    driver_.Boot([this](engine::Scene& scene)
                 { manager_ = &scene.CreateNode("Ads").AddComponent<RewardedAdManager>(); });
    EXPECT_EQ(Registry().Resolve<RewardedAdManager>(), manager_);
    // The cast turns the manager's address into that of its interface base, which may differ, so
    // the comparison is between pointers of the same type.
    EXPECT_EQ(Registry().Resolve<::IRewardedAds>(), static_cast<::IRewardedAds*>(manager_));
    driver_.Step(); // Start: initialize requested, nothing answered inside the request
    EXPECT_EQ(video_.InitializeCalls(), 1);
    EXPECT_EQ(video_.LoadCalls(), 0);
#ifdef OREBIT_DEVELOPMENT_BUILD
    EXPECT_TRUE(video_.LastTestMode());
#endif
    driver_.Step(); // initialized: load
    EXPECT_EQ(video_.LoadCalls(), 1);
    EXPECT_EQ(video_.LastPlacement(), "rewardedVideo");
    EXPECT_FALSE(manager_->IsRewardedAdReady());
    driver_.Step();
    EXPECT_TRUE(manager_->IsRewardedAdReady());
    EXPECT_EQ(readyEvents_, 1);
}

TEST_F(RewardedAdManagerTest, EachOutcomeReachesOnlyItsRequesterOnceAndANewAdIsLoaded)
{
    struct Case
    {
        Script script;
        AdOutcome outcome;
        const char* hub;
    };
    // An unknown completion state and a failed show are different answers from the service, but
    // both must reach the requester as Failed, so that neither pays a reward.
    const Case cases[] = {
        {Script::Complete, AdOutcome::Finished, "finished"},
        {Script::Skip, AdOutcome::Skipped, "skipped"},
        {Script::Unknown, AdOutcome::Failed, "failed"},
        {Script::Fail, AdOutcome::Failed, "failed"},
    };
    Boot();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hub);
        ASSERT_TRUE(manager_->IsRewardedAdReady());
        // Counted before the show, so the later check for exactly one more load holds whatever the
        // earlier cases have loaded.
        const int loads = video_.LoadCalls();
        std::vector<AdOutcome> heard;
        // The script has to be set before the request, as it decides how the next show ends.
        video_.ScriptShow(c.script);
        ASSERT_TRUE(Request(heard, this));
        EXPECT_FALSE(manager_->IsRewardedAdReady()) << "the shown ad is used up";
        EXPECT_TRUE(heard.empty()) << "never answered inside the request";
        driver_.Step(3);
        EXPECT_EQ(heard, std::vector<AdOutcome>{c.outcome});
        EXPECT_TRUE(hub_.empty()) << "a request with a handler is not raised on the hub";
        EXPECT_FALSE(manager_->IsShowingRewardedAd());
        EXPECT_EQ(video_.LoadCalls(), loads + 1) << "a new ad after every outcome";
        EXPECT_TRUE(manager_->IsRewardedAdReady());

        // The same outcome through the hub for a plain request.
        video_.ScriptShow(c.script);
        // No handler is given here, so the outcome must arrive on the hub. The vector from the
        // first request must stay at one entry, which shows that its handler was not kept for the
        // next show.
        manager_->ShowRewardedVideo();
        driver_.Step(3);
        EXPECT_EQ(hub_, std::vector<std::string>{c.hub});
        EXPECT_EQ(heard.size(), 1u) << "the finished request's handler is gone";
        hub_.clear();
    }
}

TEST_F(RewardedAdManagerTest, ARequestWhileNotReadyIsRefusedAndLaterAdsNeverPayIt)
{
    // Makes loads fail, so the manager has started but has no ad to show.
    video_.SetDefaultLoad(false);
    Boot();
    ASSERT_FALSE(manager_->IsRewardedAdReady());
    std::vector<AdOutcome> early;
    EXPECT_FALSE(Request(early, &early));
    EXPECT_FALSE(manager_->IsShowingRewardedAd());
    bool logged = false;
    for (const engine::LogLine& line : driver_.Log().Lines())
    {
        logged = logged || line.text == RewardedAdManager::NotReadyMessage;
    }
    EXPECT_TRUE(logged);
    manager_->ShowRewardedVideo();
    driver_.Step();
    EXPECT_TRUE(hub_.empty()) << "no outcome for a show that never started";

    video_.SetDefaultLoad(true);
    // Passes the first retry pause with a little to spare, so the repeated load, which now
    // succeeds, has time to finish.
    driver_.Advance(RewardedAdManager::FirstRetrySeconds + 0.1);
    ASSERT_TRUE(manager_->IsRewardedAdReady());
    std::vector<AdOutcome> later;
    ASSERT_TRUE(Request(later, &later));
    driver_.Step(3);
    EXPECT_EQ(later, std::vector<AdOutcome>{AdOutcome::Finished});
    // The refused request left no handler behind: the ad shown later pays the request that started
    // it and nobody else.
    EXPECT_TRUE(early.empty());
}

TEST_F(RewardedAdManagerTest, NoAdsOwnedPaysAtOnceWithoutAnAd)
{
    video_.SetDefaultLoad(false);
    // Set before Boot, and with loads failing, so readiness can only come from the purchase and
    // not from a loaded ad.
    state_.RemoveAds = true;
    Boot();
    EXPECT_TRUE(manager_->IsRewardedAdReady()) << "ready with nothing loaded";
    std::vector<AdOutcome> heard;
    EXPECT_TRUE(Request(heard, this));
    // Checked without a step: with no show to wait for, the outcome arrives inside the call, for
    // the handler and for the hub alike.
    EXPECT_EQ(heard, std::vector<AdOutcome>{AdOutcome::Finished});
    manager_->ShowRewardedVideo();
    EXPECT_EQ(hub_, std::vector<std::string>{"finished"});
    EXPECT_EQ(video_.ShowCalls(), 0);
}

TEST_F(RewardedAdManagerTest, FocusBackDuringAShowFailsItOnlyWhenNoCompletionFollows)
{
    struct Case
    {
        const char* name;
        std::optional<engine::AdShowCompletionState> completionAfterFocus;
        AdOutcome outcome;
    };
    // Returning to the app is no proof that the show was lost, since the completion may come a
    // moment later. The manager therefore waits for a grace period: a completion within it counts
    // as Finished, and silence until its end as Failed.
    const Case cases[] = {
        {"no completion", std::nullopt, AdOutcome::Failed},
        {"completion a frame after focus", engine::AdShowCompletionState::COMPLETED, AdOutcome::Finished},
    };
    Boot();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(manager_->IsRewardedAdReady());
        // Hold leaves the show without an answer until the test finishes it, so the test can
        // choose whether the completion comes before or after the grace period.
        video_.ScriptShow(Script::Hold);
        std::vector<AdOutcome> heard;
        ASSERT_TRUE(Request(heard, this));
        driver_.Step(2);
        driver_.SetFocus(false);
        driver_.Step();
        driver_.SetFocus(true);
        events_.Application.OnFocus(true);
        driver_.Step();
        if (c.completionAfterFocus)
        {
            video_.FinishHeldShow(*c.completionAfterFocus);
        }
        driver_.Advance(RewardedAdManager::FocusGraceSeconds + 0.2);
        EXPECT_EQ(heard, std::vector<AdOutcome>{c.outcome});
        // Still true only in the case without a completion. The request has already been answered
        // as Failed, so the reward must not be paid on top.
        if (video_.IsShowHeld())
        {
            video_.FinishHeldShow(engine::AdShowCompletionState::COMPLETED); // a late answer changes nothing
        }
        driver_.Step(3);
        EXPECT_EQ(heard, std::vector<AdOutcome>{c.outcome});
        EXPECT_TRUE(hub_.empty());
    }
}

TEST_F(RewardedAdManagerTest, FailedStartsAndLoadsRetryWithADoublingPause)
{
    // Only the first three attempts are scripted to fail, so the fourth succeeds and ends the
    // series.
    for (int i = 0; i < 3; ++i)
    {
        video_.ScriptInitialize(false);
    }
    Boot(1);
    // The pause after each failed attempt: 2, 4, then 8 seconds.
    std::vector<double> attempts{driver_.GetEngine().GetTime().UnscaledTimeSinceStart()};
    // The three pauses add up to 14 seconds. The limit of 30 ends the loop if no further attempt
    // comes, and the size check below then reports it.
    while (video_.InitializeCalls() < 4 && attempts.back() < 30.0)
    {
        const int before = video_.InitializeCalls();
        driver_.Step();
        if (video_.InitializeCalls() != before)
        {
            attempts.push_back(driver_.GetEngine().GetTime().UnscaledTimeSinceStart());
        }
    }
    ASSERT_EQ(attempts.size(), 4u);
    const double pauses[] = {2.0, 4.0, 8.0};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(pauses[i]);
        // Attempts happen on whole frames, so a measured pause may differ slightly from the exact
        // one.
        EXPECT_NEAR(attempts[i + 1] - attempts[i], pauses[i], 0.1);
    }
    // Three more frames let the successful start be answered and the ad be loaded.
    driver_.Step(3);
    EXPECT_TRUE(manager_->IsRewardedAdReady());
    EXPECT_EQ(manager_->RetryDelaySeconds(), RewardedAdManager::FirstRetrySeconds) << "success resets the pause";

    video_.SetDefaultLoad(false);
    // The skipped show uses up the loaded ad and makes the manager load another, which now fails
    // and begins a new series of retries.
    video_.ScriptShow(Script::Skip);
    manager_->ShowRewardedVideo();
    driver_.Advance(1200.0);
    // A constant pause of 2 seconds would make about 600 attempts in these 1200 seconds. Doubling
    // up to the maximum keeps the total small.
    EXPECT_LT(video_.LoadCalls(), 20) << "retries spread out, never a loop";
    EXPECT_EQ(manager_->RetryDelaySeconds(), RewardedAdManager::MaxRetrySeconds);
}

TEST_F(RewardedAdManagerTest, ACancelledOrDestroyedRequesterHearsNothing)
{
    Boot();
    video_.ScriptShow(Script::Hold);
    std::vector<AdOutcome> heard;
    ASSERT_TRUE(Request(heard, &heard));
    // Only the handler is withdrawn; the show goes on. Its outcome must not fall back to the hub
    // either, though it still leads to the next load.
    manager_->CancelRequest(&heard);
    video_.FinishHeldShow(engine::AdShowCompletionState::COMPLETED);
    driver_.Step(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(hub_.empty());
    EXPECT_TRUE(manager_->IsRewardedAdReady()) << "the next ad is loaded all the same";

    video_.ScriptShow(Script::Hold);
    ASSERT_TRUE(Request(heard, &heard));
    // Destroyed in the middle of a show, with a request open. The service must drop its callbacks,
    // since a later answer would otherwise call into an object that no longer exists.
    engine::Destroy(manager_->GetNode());
    driver_.Step(2);
    EXPECT_FALSE(video_.IsShowHeld()) << "the service forgot the manager that went away";
    EXPECT_EQ(video_.PendingCallbacks(), 0u);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Registry().Resolve<RewardedAdManager>(), nullptr);
}
} // namespace
