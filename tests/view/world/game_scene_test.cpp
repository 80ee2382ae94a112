// The scene "Game" on the real data, headless with the null renderer and the null audio device: the systems of the
// modules above the session, the offline services, the sound player with the background music, the notch camera
// and the graphics setting.
#include "engine/assets/asset_database.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/device/local_notifications_file.h"
#include "engine/device/memory_settings.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/widgets/i_notch_camera.h"
#include "game/boosts/boost_system.h"
#include "game/core/settings_data.h"
#include "game/missions/mission_system.h"
#include "game/notifications/notifications_system.h"
#include "game/offline/offline_system.h"
#include "game/offline/replay_executor.h"
#include "game/offline/server_time_client.h"
#include "game/setup/game_assets.h"
#include "game/state/game_state.h"
#include "headless_game_scene.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using Corvane::Services::ServiceLocator;
using Dravik::Data::Settings::GFX;
using Dravik::Data::Settings::SettingsData;

// Boots the whole game scene through the shared headless base and checks what the scene wires
// together, from outside: services through the service locator, sound through the plays the null
// device recorded, graphics through the camera and the render system. Each test calls Boot itself,
// so stored settings that must be seen at load are changed before it. The settings, audio device
// and render system are held outside the scene, which lets a test clear the scene and still
// question them.
class GameSceneTest : public view_world_test::HeadlessGameScene
{
protected:
    GameSceneTest() : HeadlessGameScene("game_scene_data") {}

    // The ASSERT returns from Boot only; a test goes on after it, so tests check the pointers they
    // resolve themselves.
    void Boot()
    {
        BootScene();
        driver.Step(2);
        ASSERT_NE(root->Session(), nullptr);
    }
    static ServiceLocator& Registry() { return ServiceLocator::Instance(); }
    // Looping plays of the music clip the device has started.
    int MusicPlays() const
    {
        // Counts starts, including voices that have since stopped, so 0 means that the music was
        // never started at all.
        int plays = 0;
        for (const auto& play : audio->Plays())
        {
            plays += play.loop && play.clip == "MusicLoop" ? 1 : 0;
        }
        return plays;
    }
    // Asks the device about each recorded voice, because a play stays in the record after it has
    // been stopped. After a toggle this is the question to ask; the count of starts cannot tell
    // sound from silence.
    bool MusicSounding() const
    {
        for (const auto& play : audio->Plays())
        {
            if (play.loop && play.clip == "MusicLoop" && audio->IsPlaying(play.voice))
            {
                return true;
            }
        }
        return false;
    }
    // Looks the camera up afresh on each call and dereferences it unchecked, so it is only for use
    // while the scene stands.
    engine::Camera& Camera() { return *driver.Get("Main Camera").GetComponent<engine::Camera>(); }
};

TEST_F(GameSceneTest, RegistersTheSystemsAboveTheSessionTheOfflineServicesAndTheSoundPlayer)
{
    Boot();
    struct Case
    {
        const char* name;
        // Resolve takes the service as a template argument, so a table of types needs one small
        // function per row. SCOPED_TRACE then names the row that failed.
        std::function<bool()> registered;
    };
    const Case cases[] = {
        {"BoostSystem", [] { return Registry().Resolve<Dravik::Core::BoostSystem>() != nullptr; }},
        {"MissionSystem", [] { return Registry().Resolve<Dravik::Core::MissionSystem>() != nullptr; }},
        {"NotificationsSystem",
         [] { return Registry().Resolve<Dravik::Notifications::NotificationsSystem>() != nullptr; }},
        {"OfflineSystem", [] { return Registry().Resolve<OfflineSystem>() != nullptr; }},
        {"ReplayExecutor", [] { return Registry().Resolve<ReplayExecutor>() != nullptr; }},
        {"ServerTimeClient", [] { return Registry().Resolve<ServerTimeClient>() != nullptr; }},
        {"LocalNotifications", [] { return Registry().Resolve<engine::LocalNotifications>() != nullptr; }},
        {"SoundSystemBankManager", [] { return Registry().Resolve<SoundSystem::SoundSystemBankManager>() != nullptr; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.registered());
    }
    auto* sound = Registry().Resolve<SoundSystem::SoundSystemBankManager>();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->ListSoundType().empty()) << "the player has the game's banks";
}

// A replay longer than one slice spreads over frames, and the scene's own stepping waits while it runs.
TEST_F(GameSceneTest, TimeAwayIsReplayedInSlicesOverTheEnginesFrames)
{
    Boot();
    auto* offline = Registry().Resolve<OfflineSystem>();
    auto* executor = Registry().Resolve<ReplayExecutor>();
    ASSERT_NE(offline, nullptr);
    ASSERT_NE(executor, nullptr);
    // Three full slices of work, measured in the executor's own slice size so that the test still
    // spans several frames if that size changes.
    const std::int64_t steps = 3 * executor->StepsPerFrame();
    bool done = false;
    // The callback writes to a local by reference, which holds because the replay is expected to
    // end inside the loop below. The AdvanceTime flag is already up when this call returns, before
    // any frame has run, and has to be down again at the end.
    offline->AdvanceTime(steps * OfflineSystem::StepTicks, [&] { done = true; });
    EXPECT_FALSE(done) << "nothing runs inline";
    EXPECT_TRUE(root->State()->AdvanceTime.load());

    // Ten frames leave room beyond the three slices, and the bound turns a replay that never ends
    // into a failed check instead of a hang.
    for (int frame = 0; frame < 10 && !done; ++frame)
    {
        driver.Step();
    }
    EXPECT_TRUE(done);
    EXPECT_FALSE(executor->IsRunning());
    EXPECT_FALSE(root->State()->AdvanceTime.load());
}

TEST_F(GameSceneTest, LosingFocusRecordsTheAwayNotificationsInTheDataFolder)
{
    Boot();
    driver.SetFocus(false);
    driver.Step();
    // A second record on the same folder, made after the focus loss. It shares no memory with the
    // scene's own record, so what it finds pending has come through the file.
    engine::FileLocalNotifications record(data);
    EXPECT_TRUE(std::filesystem::exists(data / engine::FileLocalNotifications::FileName));
    EXPECT_FALSE(record.Pending().empty()) << "the notifications system writes through the scene's record";
}

TEST_F(GameSceneTest, TheBackgroundMusicLoopsFromTheStartAndFollowsTheAtmosphereSetting)
{
    Boot();
    EXPECT_EQ(MusicPlays(), 1) << "started once, looping";
    driver.Advance(5.0);
    EXPECT_TRUE(MusicSounding()) << "a loop outlasts its clip";

    settings.ToggleBackgroundMusic();
    // The toggle gets one frame to reach the device before the voice is asked about.
    driver.Step();
    EXPECT_FALSE(MusicSounding());
    settings.ToggleBackgroundMusic();
    driver.Step();
    EXPECT_TRUE(MusicSounding());
}

TEST_F(GameSceneTest, NoMusicStartsWhenTheAtmosphereSoundWasSwitchedOff)
{
    // Has to come before Boot, since the music starts with the scene. Counting starts afterwards
    // also catches a loop that was started and stopped at once.
    settings.SetAtmosphereSoundOn(false);
    Boot();
    EXPECT_EQ(MusicPlays(), 0);
}

TEST_F(GameSceneTest, TheNotchInterfaceIsTheMainCamera)
{
    Boot();
    auto* notch = Registry().Resolve<Dravik::UI::INotchCamera>();
    auto* camera = Registry().Resolve<Dravik::View::MainCamera>();
    ASSERT_NE(notch, nullptr);
    ASSERT_NE(camera, nullptr);
    // Written through the interface and read from the concrete camera, so the value arrives only
    // if both registrations lead to the same camera.
    notch->SetNotchOffset(0.07f);
    EXPECT_FLOAT_EQ(camera->notchOffset, 0.07f);
}

TEST_F(GameSceneTest, TheGraphicsSettingSetsTheCullingMaskAndTheQualityLevel)
{
    // The masks are given for HIGH, MEDIUM and LOW in that order. They all differ, so a mask
    // applied for the wrong quality shows up: MEDIUM has to give 0b011 and level 1.
    settings.SetLayerMasks(0b111, 0b011, 0b001);
    settings.SetGraphicsQuality(GFX::MEDIUM);
    Boot();
    EXPECT_EQ(Camera().cullingMask, 0b011u) << "the stored choice is applied at load";
    EXPECT_EQ(render->Quality().level, 1);

    struct Step
    {
        GFX quality;
        std::uint32_t mask;
        int level;
    };
    // ToggleGraphics walks MEDIUM, HIGH, LOW, MEDIUM.
    const Step steps[] = {{GFX::HIGH, 0b111u, 2}, {GFX::LOW, 0b001u, 0}, {GFX::MEDIUM, 0b011u, 1}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(step.quality));
        // No frame is stepped between the toggle and the checks: mask and level have to change
        // within the call.
        settings.ToggleGraphics();
        EXPECT_EQ(settings.GraphicsQuality(), step.quality);
        EXPECT_EQ(Camera().cullingMask, step.mask);
        EXPECT_EQ(render->Quality().level, step.level);
    }

    // The settings outlive the scene: once it is gone a change only records the choice.
    driver.GetScene().Clear();
    driver.Step();
    settings.ToggleGraphics();
    EXPECT_EQ(settings.GraphicsQuality(), GFX::HIGH);
    // HIGH would be level 2. The 1 left from MEDIUM shows that nothing from the cleared scene
    // still reacts to the setting.
    EXPECT_EQ(render->Quality().level, 1);
}
} // namespace
