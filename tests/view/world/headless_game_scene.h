// The scene "Game" on the real data, headless: the game's assets loaded and bound, a data folder of the test's own,
// the null renderer, settings in memory and the null audio device.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/device/memory_settings.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "framework/services/service_locator.h"
#include "game/core/settings_data.h"
#include "game/setup/game_assets.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace view_world_test
{
class HeadlessGameScene : public ::testing::Test
{
protected:
    // The data folder is `folderName`/<test name> under the build folder.
    explicit HeadlessGameScene(const char* folderName, double frameDelta = engine::testing::Driver::DefaultFrameDelta)
        : folderName_(folderName), driver(frameDelta)
    {
    }

    void SetUp() override
    {
        Corvane::Services::ServiceLocator::Reset();
        Dravik::Setup::GameAssets::Register(database);
        database.Load();
        config = &Dravik::Setup::GameAssets::Bind(database);
        data = (std::filesystem::path(OREBIT_TEST_BUILD_DIR) / folderName_ /
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        auto device = std::make_unique<engine::NullAudioDevice>();
        audio = device.get();
        engine::AudioSystem::Install(driver.GetEngine(), std::make_unique<engine::AudioSystem>(
                                                             std::move(device), engine::AudioMixer::CreateDefault()));
        driver.GetEngine().Set<engine::Renderer>(&renderer);
        driver.GetEngine().Set<engine::Settings>(&store);
        render = std::make_unique<engine::RenderSystem>(driver.GetEngine(), renderer, glm::ivec2(320, 480));
    }
    void TearDown() override
    {
        driver.GetScene().Clear();
        Corvane::Services::ServiceLocator::Reset();
        render.reset();
        driver.GetEngine().Set<engine::Settings>(nullptr);
        driver.GetEngine().Set<engine::Renderer>(nullptr);
    }

    // Boots the scene on the data folder; no frame is stepped.
    void BootScene()
    {
        Dravik::View::GameScene::Options options;
        options.config = config;
        options.settings = &settings;
        options.dataFolder = data;
        options.assets = &database;
        driver.Boot([&](engine::Scene& scene) { root = &Dravik::View::GameScene::Build(scene, options); });
    }

    const char* folderName_;
    engine::AssetDatabase database;
    Dravik::Data::GameConfig* config = nullptr;
    std::filesystem::path data;
    engine::NullRenderer renderer;
    engine::MemorySettings store;
    Dravik::Data::Settings::SettingsData settings{store};
    engine::testing::Driver driver;
    engine::NullAudioDevice* audio = nullptr;
    std::unique_ptr<engine::RenderSystem> render; // goes before the driver's engine
    Dravik::View::GameComponent* root = nullptr;
};
} // namespace view_world_test
