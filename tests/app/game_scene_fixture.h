// The program's own content and scene "Game" booted headless: null renderer, settings in memory, a data folder of
// the test's own, the scenes registered as the program registers them.
#pragma once

#include "engine/audio/null/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/device/memory_settings.h"
#include "engine/input/input.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "engine/text/localization.h"
#include "engine/ui/testing/ui_driver.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/settings_data.h"
#include "scenes.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace GameSceneTests
{
using Corvane::Services::ServiceLocator;

class GameSceneFixture : public ::testing::Test
{
protected:
    GameSceneFixture() : GameSceneFixture("boot-data", [](engine::testing::Driver& d) { engine::testing::EnsureUi(d); })
    {
    }

    // The data folder is `folderName`/<test name> under the build folder; `install` adds to the engine what the
    // test needs before the scenes are registered.
    GameSceneFixture(const char* folderName, const std::function<void(engine::testing::Driver&)>& install)
    {
        const std::filesystem::path folder = (std::filesystem::path(OREBIT_TEST_BUILD_DIR) / folderName /
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        setenv("OREBIT_DATA_DIR", folder.c_str(), 1);
        ServiceLocator::Reset();
        std::string error;
        content = app::GameContent::Load(error);
        EXPECT_NE(content, nullptr) << error;
        if (content)
        {
            // The screens' tests play a game past the tutorial: a game without tutorials shows the HUD at once.
            // A test of the tutorial puts them back before it boots.
            tutorials = content->config->TutorialData();
            content->config->SetTutorialData({});
        }
        engine::Engine& engine = driver.GetEngine();
        engine.Set<engine::Renderer>(&renderer);
        engine.Set<engine::Settings>(&settings);
        engine.Set<engine::Localization>(content->texts.get());
        engine::Input::Install(engine, std::make_unique<engine::Input>(720, 1280));
        install(driver);
        system = std::make_unique<engine::RenderSystem>(engine, renderer, glm::ivec2(720, 1280));
        app::RegisterScenes(engine, *content);
    }
    ~GameSceneFixture() override
    {
        driver.GetScene().Clear();
        ServiceLocator::Reset();
        driver.GetEngine().Set<engine::Localization>(nullptr);
        driver.GetEngine().Set<engine::Settings>(nullptr);
        driver.GetEngine().Set<engine::Renderer>(nullptr);
        content->settings.reset();
        unsetenv("OREBIT_DATA_DIR");
    }

    engine::testing::Driver driver;
    engine::NullRenderer renderer;
    engine::MemorySettings settings;
    std::unique_ptr<app::GameContent> content;
    std::unique_ptr<engine::RenderSystem> system;
    std::vector<::TutorialData*> tutorials;
    engine::NullAudioDevice* audio = nullptr; // set where `install` puts in the recording device
};
} // namespace GameSceneTests
