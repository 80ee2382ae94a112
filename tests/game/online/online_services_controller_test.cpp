/*
 * Runs the online services controller inside a driven engine, with a local HTTPS server for the
 * remote configuration and a temporary folder for the cache and the analytics file. The controller
 * sits on a persistent node, registers itself and its services in the global registry, fetches the
 * configuration and fetches it again once per cache period. Tests step frames until the fetched
 * flag is set, then look at the registry, the number of requests or the lines in the analytics
 * file. The registry is global state, so it is reset around each test, and the tests that loop
 * over cases reset it for each case as well.
 */
#include "../../engine/device/temp_folder.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/https_test_server.h"
#include "engine/testing/driver.h"
#include "framework/services/scene_registry_link.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/online/online_services_controller.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Corvane::Services::ServiceLocator;
using Dravik::Data::Crates::RarityType;

// Asks for the instance on each use and keeps no reference, because a reset or a scene load
// changes which registry is current.
ServiceLocator& Registry() { return ServiceLocator::Instance(); }

class OnlineServicesTest : public ::testing::Test
{
protected:
    // The members are built before this body runs, so the driver and the scene link already exist
    // when the registry is reset.
    OnlineServicesTest() { ServiceLocator::Reset(); }
    ~OnlineServicesTest() override { ServiceLocator::Reset(); }

    // An empty address means that there is no remote configuration to fetch, which suits the tests
    // that are just about registration or analytics.
    OnlineServicesController::Setup MakeSetup(bool development, std::string url = "")
    {
        OnlineServicesController::Setup setup;
        setup.dataFolder = folder.Path();
        setup.remoteConfigUrl = std::move(url);
        setup.developmentBuild = development;
        setup.timeout = 2000ms;
        // The certificate path is copied into the lambda, so the setup can be moved into the
        // component and the client made later without referring back to this fixture. The client
        // needs that certificate to accept the local server.
        setup.makeHttp = [cert = server.CertificatePath()](engine::Engine& engine)
        {
            return std::make_unique<engine::DesktopHttpClient>(engine.Dispatcher(),
                                                               engine::DesktopHttpClient::Options{cert});
        };
        return setup;
    }
    // The node goes into the persistent scene, so the controller survives the loading of another
    // scene. The component is returned even if its start-up failed, which lets a test inspect that
    // state.
    OnlineServicesController& Start(OnlineServicesController::Setup setup)
    {
        return driver.GetEngine()
            .Scenes()
            .Persistent()
            .CreateNode("OnlineServices")
            .AddComponent<OnlineServicesController>(std::move(setup));
    }
    // Steps frames (real time passing, for the HTTPS worker) until the condition holds.
    bool StepUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline)
        {
            // Frames and real time advance together: the request runs on a worker in real time,
            // while its result is picked up in a step.
            driver.Step();
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, so a condition met by the very last step still counts.
        return done();
    }
    // Reads the analytics file as one JSON object per line. A line that is not valid JSON throws
    // and fails the test, so a half-written event cannot go unnoticed.
    std::vector<nlohmann::json> Events() const
    {
        std::vector<nlohmann::json> lines;
        std::istringstream in(testing_device::ReadText(folder.Path() / OnlineServicesController::AnalyticsFileName));
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }

    engine::testing::Driver driver;
    // Built from the driver's scenes, so it has to stay below the driver.
    Corvane::Services::SceneRegistryLink link{driver.GetEngine().Scenes()};
    testing_device::TempFolder folder;
    engine::HttpsTestServer server;
};

// Everything checked up to the first wait has to hold as soon as the component is added, because
// scene code may read a tunable before any frame has run.
TEST_F(OnlineServicesTest, DefaultsAndRegistrationAreInPlaceAtCreation)
{
    driver.Boot([](engine::Scene&) {}, "First");
    OnlineServicesController& online = Start(MakeSetup(false));

    // Before any frame: a tunable reads its compiled-in default through the registry.
    auto* remote = Registry().Resolve<engine::RemoteConfig>();
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote, online.RemoteConfig());
    EXPECT_EQ(remote->GetString("remote_config_version"), "1.0.0");
    EXPECT_EQ(Registry().Resolve<OnlineServicesController>(), &online);
    EXPECT_EQ(Registry().Resolve<IRemoteDataCheck>(), &online);
    EXPECT_FALSE(online.isRemoteConfigFetched);

    // No address: the fetch fails at once and the defaults serve.
    ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Warning, "Fetch failed for unknown reason"));
    // Also set after a failure, so this flag alone does not prove that different values arrived.
    EXPECT_TRUE(online.newRemoteData);
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(OnlineServicesTest, AFailedStartUpLeavesTheControllerUnregisteredAndSendsNothing)
{
    // A folder with the name of the analytics file makes it impossible to open that file for
    // writing, which is how the start-up is made to fail.
    std::filesystem::create_directories(folder.Path() / OnlineServicesController::AnalyticsFileName);
    driver.Boot([](engine::Scene&) {}, "First");
    // The address works, so a fetch sent in spite of the failed start-up would show in the
    // server's count.
    OnlineServicesController& online = Start(MakeSetup(false, server.BaseUrl() + "/config"));

    EXPECT_FALSE(online.IsStarted());
    EXPECT_TRUE(driver.Log().Contains(engine::LogLevel::Error, "dependencies could not all be resolved"));
    // Registration is all or nothing: no single service may be found when the controller did not
    // start, or callers would use one whose dependencies are not there.
    EXPECT_EQ(Registry().Resolve<OnlineServicesController>(), nullptr);
    EXPECT_EQ(Registry().Resolve<engine::RemoteConfig>(), nullptr);
    EXPECT_EQ(Registry().Resolve<Dravik::Core::IMissionAnalytics>(), nullptr);

    // Each refetch period passes without a fetch.
    driver.SetFrameDelta(10.0);
    driver.Step(20);
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_FALSE(online.isRemoteConfigFetched);
    EXPECT_FALSE(online.IsNewRemoteDataFetched());
}

TEST_F(OnlineServicesTest, TheNextSceneIsBuiltOnTheFetchedValuesAndFindsTheControllerAfterItsLoad)
{
    server.SetReply({200, R"({"remote_config_version": "2.0.0", "SoftCurrency": 77})", 0ms});
    std::string versionSeenByBuilder;
    // Starts as true, so a builder that never ran fails the check below instead of passing it by
    // default.
    bool controllerSeenByBuilder = true;
    // The builder runs during the load and records what the registry offers at that moment. The
    // fetched configuration has to be there already, since scene objects are built from its
    // values, while the controller comes later.
    driver.Register("Game",
                    [&](engine::Scene&)
                    {
                        versionSeenByBuilder = Registry().Resolve<engine::RemoteConfig>()->GetString(
                            "remote_config_version");
                        controllerSeenByBuilder = Registry().Resolve<OnlineServicesController>() != nullptr;
                    });
    driver.Boot([](engine::Scene&) {}, "First");
    OnlineServicesController& online = Start(MakeSetup(false, server.BaseUrl() + "/config"));
    ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    EXPECT_EQ(server.LastPath(), "/config");

    // The load is carried out by the step that follows, not by this call.
    driver.GetEngine().Scenes().Load("Game");
    driver.Step();
    EXPECT_EQ(driver.GetScene().Name(), "Game");
    EXPECT_EQ(versionSeenByBuilder, "2.0.0");
    // Registered again in the new registry, after the scene's objects.
    EXPECT_FALSE(controllerSeenByBuilder);
    // The same controller is back although the registry was replaced, so code in the new scene can
    // resolve it once the load is over.
    EXPECT_EQ(Registry().Resolve<OnlineServicesController>(), &online);
    EXPECT_EQ(Registry().Resolve<engine::RemoteConfig>(), online.RemoteConfig());
    ASSERT_NE(driver.Find("OnlineServices"), nullptr);
}

TEST_F(OnlineServicesTest, NewDataCountsOnlyWithAnotherVersionThanTheAppliedOne)
{
    Dravik::Data::GameConfig config;
    driver.Boot([](engine::Scene&) {}, "First");
    OnlineServicesController& online = Start(MakeSetup(false, server.BaseUrl() + "/config"));
    Registry().RegisterInstance<Dravik::Data::GameConfig>(&config);
    // Gives the configuration the compiled-in 1.0.0, the value that fetched data is compared with
    // from here on.
    config.ApplyRemoteConfigValues(*online.RemoteConfig(), false);
    ASSERT_EQ(config.RemoteConfigVersion(), "1.0.0");

    server.SetReply({200, R"({"remote_config_version": "1.0.0"})", 0ms});
    ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    EXPECT_TRUE(online.newRemoteData);
    // A fetch did arrive, but it carries the 1.0.0 already applied, so a reload would change
    // nothing.
    EXPECT_FALSE(online.IsNewRemoteDataFetched());

    server.SetReply({200, R"({"remote_config_version": "1.1.0"})", 0ms});
    // With the cached answer still fresh, the next fetch could be served from the file and the
    // 1.1.0 would never be seen.
    std::filesystem::remove(folder.Path() / OnlineServicesController::CacheFileName);
    online.FetchDataAsync();
    // This wait needs the flag to have been cleared by the new fetch. Left set from the first one,
    // it would end at once with the old values still in place.
    ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
    // Asking changes what the next call returns, so these two checks cannot be swapped or merged.
    EXPECT_TRUE(online.IsNewRemoteDataFetched());
    // The reload it asks for is asked once per version.
    EXPECT_FALSE(online.IsNewRemoteDataFetched());

    config.ApplyRemoteConfigValues(*online.RemoteConfig(), false);
    // Once 1.1.0 has been applied there is no difference left, whether or not a reload was already
    // asked for.
    EXPECT_FALSE(online.IsNewRemoteDataFetched());
    online.NewRemoteDataApplied();
    EXPECT_FALSE(online.newRemoteData);
}

TEST_F(OnlineServicesTest, ADevelopmentBuildOnTheAssetsValuesNeverAsksForAReload)
{
    struct Case
    {
        bool development;
        bool useRemoteValues;
        bool reload;
    };
    // The setting matters just in a development build. With it off such a build plays on the
    // values of its assets, so a reload for remote ones would be pointless; a release build
    // reloads even with the setting off.
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, false, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "development " << c.development << ", remote values " << c.useRemoteValues);
        ServiceLocator::Reset();
        // The cache file outlives a controller, and an answer left by the previous case could
        // replace the request this one waits for.
        std::filesystem::remove(folder.Path() / OnlineServicesController::CacheFileName);
        server.SetReply({200, R"({"remote_config_version": "9.0.0"})", 0ms});
        driver.Boot([](engine::Scene&) {}, "First");
        // Built by hand and not through the fixture's helper, because the node itself is needed to
        // destroy it at the end of the case.
        engine::Node& node = driver.GetEngine().Scenes().Persistent().CreateNode("Online");
        OnlineServicesController& online = node.AddComponent<OnlineServicesController>(
            MakeSetup(c.development, server.BaseUrl() + "/config"));
        Dravik::Data::GameConfig config;
        config.SetUseRemoteConfigValues(c.useRemoteValues);
        Registry().RegisterInstance<Dravik::Data::GameConfig>(&config);
        ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
        EXPECT_EQ(online.IsNewRemoteDataFetched(), c.reload);
        // Removes the controller before the next case adds its own; otherwise two of them would
        // share the folder, the server and the registry.
        engine::Destroy(node);
        driver.Step();
    }
}

TEST_F(OnlineServicesTest, TheRefetchComesOncePerCachePeriodAndNeverFindsTheCacheStillFresh)
{
    struct Case
    {
        const char* name;
        bool development;
        double period;
        double frame;
    };
    // The long period is crossed with frames of 600 s, about 70 of them, where 60 frames a second
    // would take more than two and a half million.
    const Case cases[] = {
        {"development build at 60 frames a second", true, 60.0, 1.0 / 60.0},
        {"release build", false, 43200.0, 600.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ServiceLocator::Reset();
        std::filesystem::remove(folder.Path() / OnlineServicesController::CacheFileName);
        server.SetReply({200, R"({"remote_config_version": "2.0.0"})", 0ms});
        // Set again for each case, since an earlier one can leave the driver on long frames.
        driver.SetFrameDelta(1.0 / 60.0);
        driver.Boot([](engine::Scene&) {}, "First");
        engine::Node& node = driver.GetEngine().Scenes().Persistent().CreateNode("Online");
        OnlineServicesController& online = node.AddComponent<OnlineServicesController>(
            MakeSetup(c.development, server.BaseUrl() + "/config"));
        // The period is counted from the start of the controller in unscaled engine time, so the
        // moment is noted before any frame is stepped.
        const double awake = driver.GetEngine().GetTime().UnscaledTimeSinceStart();
        EXPECT_EQ(online.cacheRefreshTimeSpan, std::chrono::seconds(static_cast<long>(c.period)));
        // The server is shared by the cases, so requests are counted from here and not from zero.
        const int before = server.RequestCount();
        ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
        EXPECT_EQ(server.RequestCount(), before + 1);

        // Frames up to just short of the period since the start: no refetch yet.
        driver.SetFrameDelta(c.frame);
        // Stops with up to two frames to go. In the release case 70 long frames bring the time to
        // a little over 42,000 s, still below 43,200; the four steps after the loop take it past
        // 44,400.
        while (driver.GetEngine().GetTime().UnscaledTimeSinceStart() - awake + 2 * c.frame < c.period)
        {
            driver.Step();
        }
        EXPECT_EQ(server.RequestCount(), before + 1);
        // A few frames cross the period: the refetch goes to the server, not to the cache fetched one period ago.
        driver.Step(4);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // Sleeps without stepping: the request is already on its way, and further frames of 600 s
        // would carry engine time on towards the period after this one.
        while (server.RequestCount() < before + 2 && std::chrono::steady_clock::now() < deadline)
        {
            std::this_thread::sleep_for(1ms);
        }
        // A refetch answered from the cache would leave the count one lower, so this also proves
        // that the stored answer had expired by then.
        EXPECT_EQ(server.RequestCount(), before + 2);
        ASSERT_TRUE(StepUntil([&] { return online.isRemoteConfigFetched; }));
        engine::Destroy(node);
        driver.Step();
    }
}

TEST_F(OnlineServicesTest, AnalyticsAreOffInADevelopmentBuildUnlessTheSettingTurnsThemOn)
{
    struct Case
    {
        bool development;
        bool setting;
        bool written;
    };
    // A release build writes even with the setting off; a development build needs it on. In the
    // case where nothing is written, both calls must still be accepted without effect.
    const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "development " << c.development << ", setting " << c.setting);
        ServiceLocator::Reset();
        std::filesystem::remove(folder.Path() / OnlineServicesController::AnalyticsFileName);
        driver.Boot([](engine::Scene&) {}, "First");
        auto setup = MakeSetup(c.development);
        setup.analyticsInDevelopment = c.setting;
        engine::Node& node = driver.GetEngine().Scenes().Persistent().CreateNode("Online");
        OnlineServicesController& online = node.AddComponent<OnlineServicesController>(std::move(setup));
        online.LogShopOpened();
        // Sent through the registered interface and not the controller, so both ways into the same
        // file are covered.
        Registry().Resolve<Dravik::Core::IMissionAnalytics>()->LogMissionCompleted("m1");
        // Read without stepping a frame, so an event has to be in the file by the time its call
        // returns.
        EXPECT_EQ(Events().size(), c.written ? 2u : 0u);
        engine::Destroy(node);
        driver.Step();
    }
}

TEST_F(OnlineServicesTest, EveryCatalogueEventIsWrittenWithItsParameters)
{
    driver.Boot([](engine::Scene&) {}, "First");
    OnlineServicesController& online = Start(MakeSetup(false));
    using Dravik::Data::Boosts::IBoostAnalytics;
    using Dravik::Data::DailyRewards::IDailyRewardAnalytics;
    using Dravik::Data::Research::IResearchAnalytics;
    // The events are sent through the narrow interfaces where game code would use them, which also
    // checks that each one is registered. A null result here would crash the test rather than fail
    // it.
    auto& boosts = *Registry().Resolve<IBoostAnalytics>();
    auto& research = *Registry().Resolve<IResearchAnalytics>();
    auto& crates = *Registry().Resolve<ICrateAnalytics>();
    auto& daily = *Registry().Resolve<IDailyRewardAnalytics>();
    auto& missions = *Registry().Resolve<Dravik::Core::IMissionAnalytics>();
    auto& store = *Registry().Resolve<IStoreAnalytics>();

    // One call together with the event it must produce. The expected parameters are JSON text,
    // which keeps the table close to what stands in the file.
    struct Case
    {
        const char* expectedName; // nullptr: nothing is sent
        const char* expectedParameters;
        std::function<void()> send;
    };
    // Amounts are rounded to whole numbers: 29.6 goes out as 30, not 29. Science point packs are
    // given by a zero-based index but named from one, so 0 becomes sciencePoints1 and 2 becomes
    // sciencePoints3, while 3 and -1 lie outside and send nothing. The astronaut number is used as
    // it is. A rarity outside the enumeration also sends nothing. The refused tutorial name
    // contains spaces and would make an event name of 51 characters.
    const Case cases[] = {
        {"ad_finished", R"({"ad_type": "ad_relics"})", [&] { online.LogAdFinished(std::string("ad_relics")); }},
        {"ad_finished", R"({"ad_type": "ad_idleTime"})", [&] { boosts.LogAdFinished("ad_idleTime"); }},
        {"ad_finished", R"({"ad_type": "ad_commonCrate"})", [&] { crates.LogAdFinished(std::string("ad_commonCrate")); }},
        {"ad_relics_finished", "{}", [&] { online.LogRelicsAdFinished(); }},
        {"ad_cash_finished", "{}", [&] { online.LogCashAdFinished(); }},
        {"ad_commonCrate_finished", "{}", [&] { crates.LogCommonCrateAdFinished(); }},
        {"ad_idleTime_finished", "{}", [&] { boosts.LogIdleTimeAdFinished(); }},
        {"relics_earnings", R"({"earning_type": "Planetary Reward", "Amount": 50})",
         [&] { research.LogEarnHC("Planetary Reward", 50.0f); }},
        {"relics_earnings", R"({"earning_type": "Daily Reward", "Amount": 30})",
         [&] { daily.LogEarnHC("Daily Reward", 29.6f); }},
        {"relics_earnings", R"({"earning_type": "FreeRelics", "Amount": 5})",
         [&] { store.LogEarnHC(std::string("FreeRelics"), 5.0f); }},
        {"relics_spending", R"({"Item": "TimeBoost", "Amount": 40})", [&] { boosts.LogSpendHC("TimeBoost", 40.0f); }},
        {"relics_spending", R"({"Item": "Epic Crate", "Amount": 120})", [&] { crates.LogSpendHC("Epic Crate", 120); }},
        {"relics_bought_sciencePoints1", "{}", [&] { online.LogSciencePointsBought(0); }},
        {"relics_bought_sciencePoints3", "{}", [&] { online.LogSciencePointsBought(2); }},
        {nullptr, nullptr, [&] { online.LogSciencePointsBought(3); }},
        {nullptr, nullptr, [&] { online.LogSciencePointsBought(-1); }},
        {"relics_bought_astronaut12", "{}", [&] { online.LogAstrounautBought(12); }},
        {"boost_bought_laserBoost", "{}", [&] { boosts.LogMiningBoostBought(); }},
        {"boost_bought_idleTime", "{}", [&] { boosts.LogIdleTimeBoostBought(); }},
        {"boost_bought_angelInvestment", "{}", [&] { boosts.LogCashBoostBought(); }},
        {"boost_bought_production", "{}", [&] { boosts.LogProductionBoostBought(); }},
        {"boost_bought_deposit", "{}", [&] { boosts.LogDepositBoostBought(); }},
        {"boost_bought_time", "{}", [&] { boosts.LogTimeBoostBought(); }},
        {"crate_common_bought", "{}", [&] { crates.LogCrateBought(RarityType::Common); }},
        {"crate_legendary_bought", "{}", [&] { crates.LogCrateBought(RarityType::Legendary); }},
        {nullptr, nullptr, [&] { crates.LogCrateBought(static_cast<RarityType>(7)); }},
        {"crate_epic_opened", "{}", [&] { online.LogCrateOpened(RarityType::Epic); }},
        {"crates_opened", R"({"crate_type": "Epic", "crate_drop": "CashHigh", "relics_spent": 120, "crate_multiplier": 1})",
         [&] { online.LogCrateOpened("Epic", "CashHigh", 120, 1); }},
        {"daily_reward", R"({"streak": 4})", [&] { online.LogDailyRewardClaimed(4); }},
        {"mission_completed", R"({"mission_id": "Missions/m3"})", [&] { missions.LogMissionCompleted("Missions/m3"); }},
        {"player_planet", R"({"planet_no": 2})", [&] { research.LogPlayerPlanet(2); }},
        {"research_completed", R"({"research_name": "Drill"})", [&] { online.LogResearchCompleted("Drill"); }},
        {"resource_unlocked", R"({"type": "mineral", "name": "Iron"})",
         [&] { online.LogResourceUnlocked("mineral", "Iron"); }},
        {"refinery_upgraded", "{}", [&] { online.LogRefineryUpgraded(); }},
        {"constructor_upgraded", "{}", [&] { online.LogConstructorUpgraded(); }},
        {"rate_game", R"({"rate_reply": "yes", "rate_level": 9})", [&] { online.LogRateEvent("yes", 9); }},
        {"rate_game_yes", "{}", [&] { online.LogRateGameYes(); }},
        {"rate_game_no", "{}", [&] { online.LogRateGameNo(); }},
        {"iap_shop_opened", "{}", [&] { online.LogShopOpened(); }},
        {"free_relics_collected", "{}", [&] { store.LogFreeRelicsCollected(); }},
        {"tutorials_completed", R"({"tutorial": "Intro", "step": 3})",
         [&] { online.LogTutorialStepComplete("Intro", 3); }},
        {"tutorials_Intro_completed", "{}", [&] { online.LogTutorialcompleted("Intro"); }},
        // A name the rules refuse is dropped with a warning.
        {nullptr, nullptr, [&] { online.LogTutorialcompleted("A very long tutorial asset name"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expectedName != nullptr ? c.expectedName : "(nothing)");
        // Deleted before each call so that the file holds this case's event alone. The controller
        // keeps running meanwhile, so it has to cope with the file being gone and start a new one.
        std::filesystem::remove(folder.Path() / OnlineServicesController::AnalyticsFileName);
        c.send();
        const auto events = Events();
        if (c.expectedName == nullptr)
        {
            EXPECT_TRUE(events.empty());
            // With no event there is nothing to index, and the checks below would read past the
            // end.
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["name"], c.expectedName);
        // Compared as parsed JSON, so the order of the keys and the spacing do not matter, but an
        // extra parameter fails the case.
        EXPECT_EQ(events[0]["parameters"], nlohmann::json::parse(c.expectedParameters));
        // Only the type is checked, because the moment of writing is not fixed by the test.
        EXPECT_TRUE(events[0]["time"].is_string());
    }
}
} // namespace
