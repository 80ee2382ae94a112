// Quitting the scene "Game" and starting it again on the same data folder, headless: what the offline system
// records on Quit must be in the saved file, a replay cut short by a quit must leave its end in the file, and the
// next start must count only the time really spent away.
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/device/memory_settings.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "framework/services/service_locator.h"
#include "game/core/game_session.h"
#include "game/core/settings_data.h"
#include "game/offline/i_welcome_back_presenter.h"
#include "game/offline/replay_executor.h"
#include "game/setup/game_assets.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"
#include "headless_game_scene.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::State::GameState;
using Dravik::State::Ticks;

struct RecordingWelcomeBack : IWelcomeBackPresenter
{
    std::vector<int> minutes;
    void ShowWelcomeBack(int away, bool, bool) override { minutes.push_back(away); }
};

class GameSceneQuitTest : public view_world_test::HeadlessGameScene
{
protected:
    GameSceneQuitTest() : HeadlessGameScene("game_scene_quit_data", 0.25) {}

    // A start of the scene on the data folder, with what presents the welcome-back popup in place.
    void Boot()
    {
        driver.GetScene().Clear();
        ServiceLocator::Reset();
        driver.SetFocus(true); // the player is back; nothing of the old scene hears it
        BootScene();
        ServiceLocator::Instance().RegisterInstance<IWelcomeBackPresenter>(&welcomeBack);
        driver.Step();
        ASSERT_NE(root->Session(), nullptr);
    }
    std::int64_t DeviceNow() { return Ticks::FromTime(driver.Clock().UtcNow()); }
    std::unique_ptr<GameState> Saved() { return root->Session()->SaveSystem().Load<GameState>(); }

    RecordingWelcomeBack welcomeBack;
};

// The usual desktop close: no focus loss before the quit.
TEST_F(GameSceneQuitTest, PlayTimeRecordedOnQuitIsSavedAndNotReplayedAtTheNextStart)
{
    Boot();
    const std::int64_t started = root->State()->DeviceStartTime;
    driver.Advance(90.0);
    driver.Quit();
    const std::int64_t played = DeviceNow() - started;
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->DeviceStartTime, started);
    EXPECT_EQ(saved->DevicePlayTime, played) << "the play time recorded on Quit is in the file";

    driver.Clock().AdvanceSeconds(5.0);
    Boot();
    EXPECT_TRUE(welcomeBack.minutes.empty()) << "5 s away, not the 90 s played before";
    EXPECT_FALSE(root->State()->AdvanceTime.load());
}

TEST_F(GameSceneQuitTest, QuitDuringAReplayLeavesTheReplaysEndInTheFile)
{
    Boot();
    driver.Advance(2.0);
    driver.SetFocus(false); // saved with its play time; the quit of this engine comes later
    driver.Clock().AdvanceSeconds(3600.0);
    Boot();
    auto* executor = ServiceLocator::Instance().Resolve<ReplayExecutor>();
    ASSERT_NE(executor, nullptr);
    ASSERT_TRUE(executor->IsRunning()) << "an hour away takes more than one frame to replay";
    const std::int64_t before = root->State()->DeviceStartTime;
    ASSERT_EQ(welcomeBack.minutes, std::vector<int>{60});

    root->State()->Rank = 9; // asked to be saved while the replay runs
    ASSERT_TRUE(root->Session()->SaveState());
    driver.Clock().AdvanceSeconds(0.5);
    driver.Quit();
    EXPECT_FALSE(executor->IsRunning());
    auto saved = Saved();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Rank, 9);
    EXPECT_GT(saved->DeviceStartTime, before) << "stamped at the replay's end";
    EXPECT_EQ(saved->ServerStartTime, saved->DeviceStartTime) << "no server: both stamps from the device clock";
    EXPECT_EQ(saved->DevicePlayTime, DeviceNow() - saved->DeviceStartTime) << "and the play time since";
}
} // namespace
