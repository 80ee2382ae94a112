// The game's one client of the remote configuration and analytics services. Lives in the persistent scene for the
// whole process: installs the in-app defaults at creation, fetches the remote document (cached in the data folder)
// at start and once per cache period, and writes every analytics event of the game to analytics.jsonl (none in a
// development build unless the setting turns them on). Registered in each scene's registry only once its start-up
// succeeded; the remote configuration itself is registered before each new scene is built.
#pragma once

#include "engine/core/component.h"
#include "engine/device/remote_config_client.h"
#include "game/boosts/i_boost_screens.h"
#include "game/config/i_remote_data_applied.h"
#include "game/crates/i_crate_analytics.h"
#include "game/data/daily_rewards/i_daily_reward_analytics.h"
#include "game/missions/i_mission_analytics.h"
#include "game/offline/i_remote_data_check.h"
#include "game/research/i_research_screens.h"
#include "game/store/i_store_analytics.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services
namespace engine
{
class AnalyticsFile;
class Engine;
class HttpClient;
class Scene;
class SceneManager;
class Settings;
struct AnalyticsParameter;
} // namespace engine

class OnlineServicesController : public engine::Component,
                                 public IRemoteDataCheck,
                                 public IRemoteDataApplied,
                                 public Dravik::Data::Boosts::IBoostAnalytics,
                                 public Dravik::Data::Research::IResearchAnalytics,
                                 public ICrateAnalytics,
                                 public Dravik::Data::DailyRewards::IDailyRewardAnalytics,
                                 public Dravik::Core::IMissionAnalytics,
                                 public IStoreAnalytics
{
public:
    static constexpr const char* RemoteConfigUrlSetting = "remote_config_url";
    static constexpr const char* RemoteConfigUrlVariable = "OREBIT_REMOTE_CONFIG_URL";
    // Turns the analytics file on in a development build.
    static constexpr const char* DevelopmentAnalyticsSetting = "analytics_in_development";
    static constexpr const char* AnalyticsFileName = "analytics.jsonl";
    static constexpr const char* CacheFileName = "remote_config.json";

    struct Setup
    {
        std::filesystem::path dataFolder;
        std::string remoteConfigUrl; // empty: no fetch, the defaults serve
        bool developmentBuild = false;
        bool analyticsInDevelopment = false;
        std::chrono::milliseconds timeout = engine::RemoteConfigClient::DefaultTimeout;
        // Makes the HTTPS client; empty: the desktop client on the engine's dispatcher.
        std::function<std::unique_ptr<engine::HttpClient>(engine::Engine&)> makeHttp;
    };
    // The address from the setting (the environment variable wins), the analytics switch, this build's kind.
    static Setup SetupFrom(const engine::Settings* settings, std::filesystem::path dataFolder);

    explicit OnlineServicesController(Setup setup);
    ~OnlineServicesController() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Remote configuration.
    void SetDefaults();
    void FetchDataAsync();
    void FetchComplete(engine::RemoteFetchStatus status);
    // Sets the period of the refetch, in seconds of real time.
    void ReFetchData(float refreshTime);
    // Never true while a rewarded ad is showing: a reload then would drop the reward the ad is about to pay.
    bool IsNewRemoteDataFetched() override;
    void NewRemoteDataApplied() override { newRemoteData = false; }
    void OnSceneWasLoaded(engine::Scene& scene);

    // The service that serves reads; null until the start-up succeeded.
    engine::RemoteConfigClient* RemoteConfig() const { return app ? app->remoteConfig.get() : nullptr; }
    bool IsStarted() const { return app != nullptr; }
    bool AnalyticsOn() const { return _analyticsOn; }

    // Analytics.
    void LogAdFinished(const std::string& adType) override;
    void LogAdFinished(const char* adType) override { LogAdFinished(std::string(adType)); }
    void LogRelicsAdFinished();
    void LogCashAdFinished();
    void LogCommonCrateAdFinished() override;
    void LogIdleTimeAdFinished() override;
    void LogEarnHC(const std::string& item, float amount) override;
    void LogEarnHC(const char* item, float amount) override;
    void LogSpendHC(const std::string& item, float amount) override;
    void LogSpendHC(const std::string& item, int amount) override;
    void LogSciencePointsBought(int packageNo);
    void LogAstrounautBought(int astronautNo);
    void LogMiningBoostBought() override;
    void LogIdleTimeBoostBought() override;
    void LogCashBoostBought() override;
    void LogProductionBoostBought() override;
    void LogDepositBoostBought() override;
    void LogTimeBoostBought() override;
    void LogCrateBought(Dravik::Data::Crates::RarityType type) override;
    void LogCrateOpened(Dravik::Data::Crates::RarityType type);
    void LogCrateOpened(const std::string& crateType, const std::string& crateDrop, std::int64_t relicsSpending,
                        std::int64_t multiplier);
    void LogDailyRewardClaimed(std::int64_t streak);
    void LogMissionCompleted(const std::string& missionId) override;
    void LogPlayerPlanet(int planetNo) override;
    void LogResearchCompleted(const std::string& researchName);
    void LogResourceUnlocked(const std::string& type, const std::string& name);
    void LogRefineryUpgraded();
    void LogConstructorUpgraded();
    void LogRateEvent(const std::string& reply, std::int64_t level);
    void LogRateGameYes();
    void LogRateGameNo();
    void LogShopOpened();
    void LogFreeRelicsCollected() override;
    void LogTutorialStepComplete(const std::string& name, std::int64_t step);
    void LogTutorialcompleted(const std::string& name);

    bool isRemoteConfigFetched = false;
    std::chrono::seconds cacheRefreshTimeSpan{43200};
    bool newRemoteData = false;
    bool isDebugBuild = false;

private:
    // What the start-up made: kept once it succeeded.
    struct App
    {
        std::unique_ptr<engine::HttpClient> http;
        std::unique_ptr<engine::RemoteConfigClient> remoteConfig;
        std::unique_ptr<engine::AnalyticsFile> analytics;
    };

    // The periodic refetch asks for a cache this much younger than its period, so that a cache written one
    // period ago (stamped in whole seconds) is never taken as still fresh.
    static constexpr std::chrono::seconds RefetchSlack{2};

    void Fetch(std::chrono::seconds cacheExpiry);
    bool StartServices(std::string& status);
    void RegisterServices(Corvane::Services::ServiceLocator& services);
    void Send(const char* name, std::vector<engine::AnalyticsParameter> parameters);
    void Send(const std::string& name);
    static std::int64_t Whole(float amount);

    Setup _setup;
    std::unique_ptr<App> app;
    bool _analyticsOn = false;
    std::string _reloadedForVersion;
    float _refreshTime = 0.0f;
    double _sinceFetch = 0.0;
    engine::SceneManager* _sceneManager = nullptr;
    std::uint64_t _loadedListener = 0;
    std::uint64_t _unloadedListener = 0;
};
