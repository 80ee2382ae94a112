// The first scene on the test driver: a manual clock, settings in memory (or a file), the shipped texts, a
// recording screen sleep, the online services on an HTTPS client that answers only when told, and a stand-in
// scene "Game".
#pragma once

#include "../../engine/device/temp_folder.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/http_client.h"
#include "engine/device/memory_settings.h"
#include "engine/device/screen_sleep.h"
#include "engine/input/input.h"
#include "engine/testing/driver.h"
#include "engine/text/localization.h"
#include "engine/ui/testing/ui_driver.h"
#include "framework/services/scene_registry_link.h"
#include "framework/services/service_locator.h"
#include "game/online/online_services_controller.h"
#include "ui/popups/i_link_opener.h"
#include "ui/splash/first_scene.h"
#include "ui/splash/term_of_service.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace SplashTests
{
// Holds every request until the test answers it.
class HeldHttp : public engine::HttpClient
{
public:
    // Only the callback is kept. The two strings and the limits are dropped, and nothing is called
    // back here, so a fetch stays open across as many frames as the test likes.
    void Get(const std::string&, const std::string&, engine::HttpLimits, Callback done) override
    {
        pending.push_back(std::move(done));
    }
    void Answer(const std::string& body)
    {
        // The list is moved out before the first callback runs. A callback that starts another
        // request then adds to the emptied list and waits for the next Answer, instead of growing
        // the vector being looped over.
        std::vector<Callback> waiting = std::move(pending);
        pending.clear();
        for (Callback& done : waiting)
        {
            done({200, body, {}});
        }
    }
    std::vector<Callback> pending;
};

// Keeps the last value set in a public field, so a test can preset the device's own setting and
// later read what the splash left there.
class RecordingScreenSleep : public engine::ScreenSleep
{
public:
    int SleepTimeout() const override { return timeout; }
    void SetSleepTimeout(int value) override { timeout = value; }
    int timeout = 30;
};

// Opens nothing and reports success; the addresses stay in the order they were asked for.
class RecordingLinks : public Dravik::UI::Popups::ILinkOpener
{
public:
    bool Open(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class SplashFixture : public ::testing::Test
{
protected:
    SplashFixture()
    {
        // The locator is static, so services registered by an earlier test in the same process
        // would still be there.
        Corvane::Services::ServiceLocator::Reset();
        engine::Engine& engine = driver.GetEngine();
        engine.Set<engine::Localization>(&texts);
        engine.Set<engine::ScreenSleep>(&sleep);
        engine.Set<Dravik::UI::Popups::ILinkOpener>(&links);
        UseSettings(&memory);
        engine::Input::Install(engine, std::make_unique<engine::Input>(720, 1280));
        engine::testing::EnsureUi(driver);
        // The builder runs at each load of the scene, so `splash` points at the latest build and
        // dangles once that scene is gone.
        driver.Register(TermsOfService::FirstScene::Name,
                        [this](engine::Scene& scene) { splash = &TermsOfService::FirstScene::Build(scene); });
        driver.Register("Game", [this](engine::Scene& scene)
                        {
                            ++gameLoads;
                            scene.CreateNode("GameRoot");
                        });
    }
    // Nodes go first, while the services they may still use are set. The pointers are then nulled
    // because members are destroyed in reverse order: texts, memory, sleep and links die before
    // the driver whose engine points at them.
    ~SplashFixture() override
    {
        driver.GetScene().Clear();
        driver.GetEngine().Scenes().Persistent().Clear();
        Corvane::Services::ServiceLocator::Reset();
        driver.GetEngine().Set<engine::Settings>(nullptr);
        driver.GetEngine().Set<engine::ScreenSleep>(nullptr);
        driver.GetEngine().Set<Dravik::UI::Popups::ILinkOpener>(nullptr);
        driver.GetEngine().Set<engine::Localization>(nullptr);
    }

    // The engine holds a plain pointer. A test that passes a local object has to switch back
    // before that object goes out of scope.
    void UseSettings(engine::Settings* settings) { driver.GetEngine().Set<engine::Settings>(settings); }

    // The online services as the program makes them, before the first scene; `started` false makes their
    // start-up fail (no data folder), so they never register.
    OnlineServicesController& StartOnline(bool started = true)
    {
        OnlineServicesController::Setup setup;
        setup.dataFolder = started ? folder.Path() : std::filesystem::path();
        setup.remoteConfigUrl = "https://127.0.0.1:9/config";
        setup.makeHttp = [this](engine::Engine&)
        {
            auto client = std::make_unique<HeldHttp>();
            // Ownership goes to the caller and only a raw pointer stays here, so `http` is null
            // until a client is made and must not be used after its owner is destroyed.
            http = client.get();
            return client;
        };
        // A persistent node outlives the change from the first scene to "Game", so the controller
        // can still be asked for its values afterwards.
        online = &driver.GetEngine()
                      .Scenes()
                      .Persistent()
                      .CreateNode("OnlineServices")
                      .AddComponent<OnlineServicesController>(std::move(setup));
        return *online;
    }

    void Boot() { driver.Boot(TermsOfService::FirstScene::Name); }
    double Now() { return driver.GetEngine().GetTime().TimeSinceStart(); }
    bool OnGame() { return driver.GetScene().Name() == "Game"; }
    engine::Node& Node(const char* path) { return driver.Get(path); }

    // Declared first because the link below takes its engine while being constructed.
    engine::testing::Driver driver;
    Corvane::Services::SceneRegistryLink link{driver.GetEngine().Scenes()};
    testing_device::TempFolder folder;
    engine::Localization texts{std::filesystem::path(OREBIT_SOURCE_DIR) / "data" / "locales"};
    engine::MemorySettings memory;
    RecordingScreenSleep sleep;
    RecordingLinks links;
    HeldHttp* http = nullptr;
    OnlineServicesController* online = nullptr;
    TermsOfService::TermOfService* splash = nullptr;
    // Counts over the whole test, so a test with several runs compares it with the count before
    // each run.
    int gameLoads = 0;
};
} // namespace SplashTests
