#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/desktop_rewarded_video.h"
#include "engine/device/memory_settings.h"
#include "engine/testing/driver.h"
#include "engine/ui/label.h"
#include "engine/ui/testing/ui_driver.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Hears every callback as a line of text.
struct Recorder : engine::IRewardedVideoInitializationListener,
                  engine::IRewardedVideoLoadListener,
                  engine::IRewardedVideoShowListener
{
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("initialized"); }
    void OnInitializationFailed(engine::AdError, const std::string&) override { heard.push_back("init failed"); }
    void OnAdLoaded(const std::string& id) override { heard.push_back("loaded " + id); }
    void OnAdFailedToLoad(const std::string&, engine::AdError, const std::string&) override
    {
        heard.push_back("load failed");
    }
    void OnAdShowFailure(const std::string&, engine::AdError, const std::string&) override
    {
        heard.push_back("show failed");
    }
    void OnAdShowStart(const std::string&) override { heard.push_back("started"); }
    // Clicks leave no entry, so the expected sequences say nothing about them.
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string&, engine::AdShowCompletionState state) override
    {
        // Indexed by the enum's numeric value, so the names must stay in the order of its
        // enumerators.
        const char* names[] = {"skipped", "completed", "unknown"};
        heard.push_back(names[static_cast<int>(state)]);
    }
};

class DesktopRewardedVideoTest : public ::testing::Test
{
protected:
    DesktopRewardedVideoTest()
    {
        driver_.GetEngine().Set<engine::Settings>(&settings_);
        driver_.Boot([](engine::Scene&) {});
        engine::testing::EnsureUi(driver_);
        settings_.SetFloat(engine::DesktopRewardedVideo::SecondsKey, 2.0f);
    }
    // Runs before the members are destroyed, so nodes such as an open overlay go away while the
    // video, settings and recorder still exist.
    ~DesktopRewardedVideoTest() override { driver_.GetScene().Clear(); }

    // Initializes and loads; returns what was heard.
    void Ready()
    {
        video_.Initialize("game", true, recorder_);
        driver_.Step();
        video_.Load("rewardedVideo", recorder_);
        driver_.Step();
    }
    std::string Countdown() const
    {
        return driver_.Get("RewardedVideoOverlay/_countdown").GetComponent<engine::Label>()->Text();
    }

    engine::testing::Driver driver_;
    engine::MemorySettings settings_;
    // Its initializer takes the engine from the driver, so it has to be declared after it.
    engine::DesktopRewardedVideo video_{driver_.GetEngine()};
    Recorder recorder_;
};

TEST_F(DesktopRewardedVideoTest, WatchingToTheEndCompletesAndClosingEarlySkips)
{
    Ready();
    ASSERT_EQ(recorder_.heard, (std::vector<std::string>{"initialized", "loaded rewardedVideo"}));
    recorder_.heard.clear();

    video_.Show("rewardedVideo", recorder_);
    ASSERT_NE(video_.Overlay(), nullptr);
    EXPECT_EQ(driver_.Get("RewardedVideoOverlay/_title").GetComponent<engine::Label>()->Text(),
              "Rewarded video (test)");
    // The countdown rounds up: the full 2 seconds show "2", and after 1.5 seconds the remaining
    // 0.5 still shows "1".
    EXPECT_EQ(Countdown(), "2");
    EXPECT_TRUE(recorder_.heard.empty()) << "nothing inside the request";
    driver_.Advance(1.5);
    EXPECT_EQ(Countdown(), "1");
    // Together 2.1 seconds have passed, just over the 2 set in the fixture. The extra step gives
    // the callback a frame to arrive in.
    driver_.Advance(0.6);
    driver_.Step();
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"started", "completed"}));
    EXPECT_EQ(video_.Overlay(), nullptr);
    EXPECT_EQ(driver_.Find("RewardedVideoOverlay"), nullptr);

    recorder_.heard.clear();
    video_.Load("rewardedVideo", recorder_);
    driver_.Step();
    video_.Show("rewardedVideo", recorder_);
    driver_.Step();
    // Only a frame has passed since the show request, so closing here ends the video early and
    // must be reported as skipped, not completed.
    engine::testing::Tap(driver_, driver_.Get("RewardedVideoOverlay/_closeButton"));
    driver_.Step();
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"loaded rewardedVideo", "started", "skipped"}));
    EXPECT_EQ(video_.Overlay(), nullptr);
}

TEST_F(DesktopRewardedVideoTest, TheFailureSettingFailsThatStep)
{
    struct Case
    {
        const char* failure;
        std::vector<std::string> heard;
    };
    // A failure carries on to later steps: without initialization the load fails, and without a
    // loaded video the show fails. "none" ends at "started" because only one frame runs after the
    // request.
    const Case cases[] = {
        {"none", {"initialized", "loaded rewardedVideo", "started"}},
        {"initialize", {"init failed", "load failed", "show failed"}},
        {"load", {"initialized", "load failed", "show failed"}},
        {"show", {"initialized", "loaded rewardedVideo", "show failed"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.failure);
        engine::DesktopRewardedVideo video(driver_.GetEngine());
        Recorder recorder;
        settings_.SetString(engine::DesktopRewardedVideo::FailureKey, c.failure);
        video.Initialize("game", false, recorder);
        driver_.Step();
        video.Load("rewardedVideo", recorder);
        driver_.Step();
        video.Show("rewardedVideo", recorder);
        driver_.Step();
        EXPECT_EQ(recorder.heard, c.heard);
        // The recorder is a local that dies at the end of this pass, and in the "none" case a
        // video is still running. Forgetting it keeps later callbacks from reaching a destroyed
        // object.
        video.Forget(&recorder);
        // Clearing removes an open overlay but also the UI itself, so that is set up again for the
        // next case.
        driver_.GetScene().Clear();
        engine::testing::EnsureUi(driver_);
    }
}

TEST_F(DesktopRewardedVideoTest, AForgottenListenerHearsNothingAndASecondShowFails)
{
    video_.Initialize("game", false, recorder_);
    // Comes before the next frame, so the answer already on its way must be dropped as well.
    video_.Forget(&recorder_);
    driver_.Step(2);
    EXPECT_TRUE(recorder_.heard.empty());
    // Forgetting is not final: the same listener can be passed in again and is heard.
    Ready();
    recorder_.heard.clear();
    video_.Show("rewardedVideo", recorder_);
    // Refused because the first show is already under way; that one still starts normally.
    video_.Show("rewardedVideo", recorder_);
    driver_.Step();
    EXPECT_EQ(recorder_.heard, (std::vector<std::string>{"started", "show failed"})) << "one video at a time";
}
} // namespace
