// The real scene "Game" on remote values served by a local HTTPS server: a fetched document with another
// "remote_config_version" reloads the scene once, at the next return to the game, and never while an ad that is
// about to pay its reward is showing.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"
#include "engine/device/scripted_rewarded_video.h"
#include "framework/services/scene_registry_link.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/online/online_services_controller.h"
#include "game_scene_fixture.h"

#include <chrono>
#include <functional>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Corvane::Services::ServiceLocator;

class RemoteVersionReloadTest : public GameSceneTests::GameSceneFixture
{
protected:
    RemoteVersionReloadTest()
    {
        driver.GetEngine().Set<engine::RewardedVideo>(&video);
        loadedListener = driver.GetEngine().Scenes().AddSceneLoaded(
            [this](engine::Scene& scene) { gameLoads += scene.Name() == "Game" ? 1 : 0; });
        // The release build's behaviour: the remote values are applied.
        content->config->SetUseRemoteConfigValues(true);
    }
    ~RemoteVersionReloadTest() override
    {
        driver.GetEngine().Scenes().RemoveListener(loadedListener);
        driver.GetScene().Clear();
        driver.GetEngine().Scenes().Persistent().Clear();
        driver.GetEngine().Set<engine::RewardedVideo>(nullptr);
    }

    OnlineServicesController& StartOnline()
    {
        OnlineServicesController::Setup setup;
        setup.dataFolder = std::getenv("OREBIT_DATA_DIR");
        setup.remoteConfigUrl = server.BaseUrl() + "/config";
        setup.developmentBuild = false;
        setup.timeout = 2000ms;
        setup.makeHttp = [cert = server.CertificatePath()](engine::Engine& engine)
        {
            return std::make_unique<engine::DesktopHttpClient>(engine.Dispatcher(),
                                                               engine::DesktopHttpClient::Options{cert});
        };
        return driver.GetEngine()
            .Scenes()
            .Persistent()
            .CreateNode("OnlineServices")
            .AddComponent<OnlineServicesController>(std::move(setup));
    }
    bool StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            driver.Step();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    // The player leaves the game and comes back.
    void LeaveAndReturn()
    {
        driver.SetFocus(false);
        driver.Step();
        driver.SetFocus(true);
        driver.Step(3);
    }
    void Refetch(OnlineServicesController& online, const char* version)
    {
        server.SetReply({200, std::string(R"({"remote_config_version": ")") + version + "\"}", 0ms});
        // The cache of the last fetch is younger than its period; this fetch must reach the server.
        std::filesystem::remove(std::filesystem::path(std::getenv("OREBIT_DATA_DIR")) /
                                OnlineServicesController::CacheFileName);
        online.FetchDataAsync();
        ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    }

    // Made after the fixture's engine, before the online services: each scene gets a fresh registry.
    Corvane::Services::SceneRegistryLink link{driver.GetEngine().Scenes()};
    engine::HttpsTestServer server;
    engine::ScriptedRewardedVideo video{driver.GetEngine()};
    engine::SceneManager::ListenerId loadedListener = 0;
    int gameLoads = 0;
};

TEST_F(RemoteVersionReloadTest, ANewVersionReloadsTheGameOnceAndNeverBetweenAnAdAndItsReward)
{
    server.SetReply({200, R"({"remote_config_version": "1.0.0"})", 0ms});
    OnlineServicesController& online = StartOnline();
    ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    driver.Boot("Game");
    driver.Advance(1.0);
    ASSERT_EQ(gameLoads, 1);
    EXPECT_EQ(content->config->RemoteConfigVersion(), "1.0.0");
    // Applying the values counted the fetched data as seen.
    EXPECT_FALSE(online.newRemoteData);
    LeaveAndReturn();
    EXPECT_EQ(gameLoads, 1) << "the same version reloaded the game";

    // A refetch while playing brings another version: the next return reloads the game, which applies it.
    Refetch(online, "2.0.0");
    EXPECT_TRUE(online.newRemoteData);
    EXPECT_EQ(gameLoads, 1) << "the game reloaded before the player left it";
    LeaveAndReturn();
    EXPECT_EQ(gameLoads, 2);
    driver.Advance(1.0);
    EXPECT_EQ(content->config->RemoteConfigVersion(), "2.0.0");
    EXPECT_FALSE(online.newRemoteData);
    EXPECT_EQ(ServiceLocator::Instance().Resolve<OnlineServicesController>(), &online);
    LeaveAndReturn();
    LeaveAndReturn();
    EXPECT_EQ(gameLoads, 2) << "one new version reloaded the game more than once";

    // A third version arrives while an ad plays: coming back from the ad pays the reward, and only the return
    // after that reloads.
    auto* ads = ServiceLocator::Instance().Resolve<Dravik::Advertisements::RewardedAdManager>();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(StepUntil([&] { return ads->IsRewardedAdReady(); }));
    video.ScriptShow(engine::ScriptedRewardedVideo::ShowScript::Hold);
    bool rewarded = false;
    ASSERT_TRUE(ads->ShowRewardedVideo(this, [&rewarded](Dravik::Advertisements::AdOutcome outcome)
                                       { rewarded = outcome == Dravik::Advertisements::AdOutcome::Finished; }));
    Refetch(online, "3.0.0");
    ASSERT_TRUE(ads->IsShowingRewardedAd());
    LeaveAndReturn();
    EXPECT_EQ(gameLoads, 2) << "the game reloaded with an ad still to pay";
    ASSERT_TRUE(video.FinishHeldShow(engine::AdShowCompletionState::COMPLETED));
    driver.Step(2);
    EXPECT_TRUE(rewarded);
    LeaveAndReturn();
    EXPECT_EQ(gameLoads, 3);
    driver.Advance(1.0);
    EXPECT_EQ(content->config->RemoteConfigVersion(), "3.0.0");
}
} // namespace
