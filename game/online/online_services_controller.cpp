/*
 * Keeps remote configuration and analytics running across scene changes. Awake starts both,
 * installs default values, begins the first fetch and registers this object under the interfaces
 * through which game code reports events or asks about new data. `app` is the shared sign that
 * start-up succeeded: while it is null, fetches, registrations and events do nothing. Update
 * repeats the fetch each period, FetchComplete activates a successful answer, and
 * IsNewRemoteDataFetched tells its caller whether a reload is worthwhile. The Log methods build
 * event names and parameters and hand them to Send.
 */
#include "game/online/online_services_controller.h"

#include "engine/core/application_info.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/analytics_file.h"
#include "engine/device/http_client_desktop.h"
#include "engine/device/settings.h"
#include "framework/services/service_locator.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/config/game_config.h"
#include "game/config/remote_defaults.h"

#include <cmath>
#include <cstdlib>
#include <limits>

using Corvane::Services::ServiceLocator;
using Dravik::Data::Crates::RarityType;

namespace
{
// The registry keeps the first registration of a key; a repeat in the same scene is skipped rather than refused.
template <class T> void RegisterOnce(ServiceLocator& services, T* instance)
{
    if (!services.HasService<T>())
    {
        services.RegisterInstance<T>(instance);
    }
}

const char* CrateName(RarityType type)
{
    switch (type)
    {
    case RarityType::Common:
        return "common";
    case RarityType::Epic:
        return "epic";
    case RarityType::Legendary:
        return "legendary";
    }
    // Reached for a value outside the three rarities; the callers then send no event.
    return nullptr;
}
} // namespace

OnlineServicesController::Setup OnlineServicesController::SetupFrom(const engine::Settings* settings,
                                                                    std::filesystem::path dataFolder)
{
    Setup setup;
    setup.dataFolder = std::move(dataFolder);
    setup.developmentBuild = engine::IsDevelopmentBuild();
    if (settings != nullptr)
    {
        setup.remoteConfigUrl = settings->GetString(RemoteConfigUrlSetting);
        setup.analyticsInDevelopment = settings->GetBool(DevelopmentAnalyticsSetting, false);
    }
    // The environment variable wins over the setting, but an empty one counts as unset and so
    // cannot blank a configured URL.
    if (const char* url = std::getenv(RemoteConfigUrlVariable); url != nullptr && *url != '\0')
    {
        setup.remoteConfigUrl = url;
    }
    return setup;
}

OnlineServicesController::OnlineServicesController(Setup setup) : _setup(std::move(setup)) {}

OnlineServicesController::~OnlineServicesController() = default;

void OnlineServicesController::Awake()
{
    engine::Engine& engine = *GetEngine();
    // The listeners below capture `this`, so the node has to outlive the scene it was placed in.
    if (GetNode().GetScene() != &engine.Scenes().Persistent())
    {
        engine.Scenes().DontDestroyOnLoad(GetNode());
    }
    _sceneManager = &engine.Scenes();
    _loadedListener = engine.Scenes().AddSceneLoaded([this](engine::Scene& scene) { OnSceneWasLoaded(scene); });
    // Added after the registry link's listener, so this runs on the new, empty registry before the next scene is
    // built: the scene's first reads of a tunable already see the fetched values.
    _unloadedListener = engine.Scenes().AddSceneUnloaded(
        [this](const std::string&)
        {
            if (app)
            {
                RegisterOnce<engine::RemoteConfig>(ServiceLocator::Instance(), app->remoteConfig.get());
            }
        });

    isDebugBuild = _setup.developmentBuild;
    // The same span serves as the accepted cache age and as the refresh period: one minute in a
    // development build, 12 hours (43,200 s) otherwise.
    cacheRefreshTimeSpan = isDebugBuild ? std::chrono::seconds{60} : std::chrono::seconds{43200};

    std::string status;
    if (StartServices(status))
    {
        _analyticsOn = !isDebugBuild || _setup.analyticsInDevelopment;
        // Defaults go in before the fetch and before registration, so whoever resolves the
        // configuration can read values while no answer has come yet.
        SetDefaults();
        FetchDataAsync();
        RegisterServices(ServiceLocator::Instance());
    }
    else
    {
        engine::Log::Error("The online services' dependencies could not all be resolved: " + status);
    }
    ReFetchData(static_cast<float>(cacheRefreshTimeSpan.count()));
}

// Builds everything in a local App and hands it to `app` as the last step. A failure part way
// destroys what was built and leaves `app` null, so the other methods can take a non-null `app` to
// mean that analytics, HTTP client and configuration all exist.
bool OnlineServicesController::StartServices(std::string& status)
{
    if (_setup.dataFolder.empty())
    {
        status = "no data folder";
        return false;
    }
    engine::Engine& engine = *GetEngine();
    auto started = std::make_unique<App>();
    started->analytics = std::make_unique<engine::AnalyticsFile>(_setup.dataFolder / AnalyticsFileName, engine.Clock());
    if (engine::FileResult checked = started->analytics->Check(); !checked)
    {
        status = checked.error;
        return false;
    }
    // A factory in the setup replaces the desktop client, and since it may return nothing, the
    // result is checked before it is dereferenced.
    started->http = _setup.makeHttp ? _setup.makeHttp(engine)
                                    : std::make_unique<engine::DesktopHttpClient>(engine.Dispatcher());
    if (!started->http)
    {
        status = "no HTTPS client";
        return false;
    }
    engine::RemoteConfigClient::Options options;
    options.url = _setup.remoteConfigUrl;
    options.cacheFile = _setup.dataFolder / CacheFileName;
    options.timeout = _setup.timeout;
    // The configuration client is given a reference to the HTTP client. Moving `started` into
    // `app` moves just the pointer, so that reference stays valid; replacing `http` later would
    // break it.
    started->remoteConfig =
        std::make_unique<engine::RemoteConfigClient>(*started->http, engine.Dispatcher(), engine.Clock(), options);
    app = std::move(started);
    return true;
}

// The registry finds services by type, so this one object is entered once per interface. It
// receives plain pointers while `app` keeps ownership of the configuration, and repeated calls are
// harmless because of RegisterOnce.
void OnlineServicesController::RegisterServices(ServiceLocator& services)
{
    RegisterOnce<engine::RemoteConfig>(services, app->remoteConfig.get());
    RegisterOnce<OnlineServicesController>(services, this);
    RegisterOnce<IRemoteDataCheck>(services, this);
    RegisterOnce<IRemoteDataApplied>(services, this);
    RegisterOnce<Dravik::Data::Boosts::IBoostAnalytics>(services, this);
    RegisterOnce<Dravik::Data::Research::IResearchAnalytics>(services, this);
    RegisterOnce<ICrateAnalytics>(services, this);
    RegisterOnce<Dravik::Data::DailyRewards::IDailyRewardAnalytics>(services, this);
    RegisterOnce<Dravik::Core::IMissionAnalytics>(services, this);
    RegisterOnce<IStoreAnalytics>(services, this);
}

void OnlineServicesController::OnDestroy()
{
    // Kept from Awake: at engine shutdown the manager is running its destructor and the engine no longer hands it
    // out, but its listeners are still there.
    if (_sceneManager != nullptr)
    {
        _sceneManager->RemoveListener(_loadedListener);
        _sceneManager->RemoveListener(_unloadedListener);
        _sceneManager = nullptr;
    }
    // The client first: its answers must not reach a configuration that is gone.
    if (app)
    {
        app->http.reset();
    }
    app.reset();
}

void OnlineServicesController::Update()
{
    // A period of zero or less turns the repeated fetch off.
    if (_refreshTime <= 0.0f)
    {
        return;
    }
    // Unscaled time keeps the period in real seconds, whatever speed the game runs at.
    _sinceFetch += GetEngine()->GetTime().UnscaledDeltaTime();
    if (_sinceFetch < _refreshTime)
    {
        return;
    }
    _sinceFetch = 0.0;
    // Until the start-up succeeded each period passes without a fetch.
    if (app)
    {
        // The accepted cache age is made shorter than the period. With the full span, a cache
        // written shortly after the last fetch began could still count as fresh here, and the
        // refresh would bring nothing new.
        Fetch(cacheRefreshTimeSpan - RefetchSlack);
    }
}

void OnlineServicesController::SetDefaults()
{
    if (app)
    {
        Dravik::Data::RemoteDefaults::Install(*app->remoteConfig);
    }
}

void OnlineServicesController::FetchDataAsync() { Fetch(cacheRefreshTimeSpan); }

void OnlineServicesController::Fetch(std::chrono::seconds cacheExpiry)
{
    if (!app)
    {
        return;
    }
    // Stays false until FetchComplete runs, so a reader can tell that a fetch is under way.
    isRemoteConfigFetched = false;
    app->remoteConfig->Fetch(cacheExpiry, [this](engine::RemoteFetchStatus status) { FetchComplete(status); });
}

// Success is the one outcome that activates fetched values; the others log a warning and leave the
// active values as they are. Both flags are set whatever the outcome: they say that an attempt has
// ended, not that it brought data. Whether there is anything new is decided by the version
// comparison in IsNewRemoteDataFetched.
void OnlineServicesController::FetchComplete(engine::RemoteFetchStatus status)
{
    switch (status)
    {
    case engine::RemoteFetchStatus::Success:
        app->remoteConfig->Activate();
        break;
    case engine::RemoteFetchStatus::Throttled:
        engine::Log::Warning("Fetch throttled until " +
                             engine::AnalyticsFile::UtcText(app->remoteConfig->ThrottledUntil()));
        break;
    case engine::RemoteFetchStatus::Failure:
        engine::Log::Warning("Fetch failed for unknown reason");
        break;
    case engine::RemoteFetchStatus::Pending:
        engine::Log::Warning("Latest Fetch call still pending.");
        break;
    }
    isRemoteConfigFetched = true;
    newRemoteData = true;
}

// Sets the period and restarts the count; it does not fetch by itself, so the first repeat comes
// one full period later.
void OnlineServicesController::ReFetchData(float refreshTime)
{
    _refreshTime = refreshTime;
    _sinceFetch = 0.0;
}

// Answers whether the scene should be reloaded to apply a new remote version, and remembers the
// version when it says yes, so asking is not free of effect. With "7" applied and "8" fetched, the
// first call returns true and the next returns false, until yet another version arrives.
bool OnlineServicesController::IsNewRemoteDataFetched()
{
    if (!newRemoteData || !app)
    {
        return false;
    }
    // Resolved on each call because the registry is replaced between scenes, and a kept pointer
    // could belong to the previous one.
    auto* config = ServiceLocator::Instance().Resolve<Dravik::Data::GameConfig>();
    if (config == nullptr)
    {
        return false;
    }
    // A development build that keeps the asset's values never applies the remote version: asking it to reload
    // would reload on every return to the game.
    if (isDebugBuild && !config->UseRemoteConfigValues())
    {
        return false;
    }
    const std::string version = app->remoteConfig->GetString("remote_config_version");
    // Versions are compared for difference, not order, so going back to an older version on the
    // server also counts as new.
    if (version == config->RemoteConfigVersion() || version == _reloadedForVersion)
    {
        return false;
    }
    // Left for the next return to the game, which checks again.
    if (auto* ads = ServiceLocator::Instance().Resolve<Dravik::Advertisements::RewardedAdManager>();
        ads != nullptr && ads->IsShowingRewardedAd())
    {
        return false;
    }
    // One reload per new version, even when the reloaded scene could not apply it.
    _reloadedForVersion = version;
    return true;
}

void OnlineServicesController::OnSceneWasLoaded(engine::Scene& scene)
{
    (void)scene;
    // The registry starts empty for each scene, so the services are entered again; the
    // configuration may already be there from the unload listener, and RegisterOnce then skips it.
    if (app)
    {
        RegisterServices(ServiceLocator::Instance());
    }
}

// Turns a float amount into the whole number that analytics records. Halves round away from zero,
// so 2.5 becomes 3 and -2.5 becomes -3; NaN and infinities become 0.
std::int64_t OnlineServicesController::Whole(float amount)
{
    if (!std::isfinite(amount))
    {
        return 0;
    }
    const double rounded = std::round(static_cast<double>(amount));
    // Converting a double outside the 64-bit range is undefined, so large values are clamped
    // first: 1e19 gives the largest std::int64_t. The limit lies a little under the true maximum
    // of about 9.223e18, which keeps the cast below well inside the range.
    if (rounded >= 9.2e18 || rounded <= -9.2e18)
    {
        return rounded > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(rounded);
}

// The Log methods all end here, so this one test silences them when start-up failed or when a
// development build has not asked for analytics.
void OnlineServicesController::Send(const char* name, std::vector<engine::AnalyticsParameter> parameters)
{
    if (!_analyticsOn || !app)
    {
        return;
    }
    app->analytics->Log(name, parameters);
}

void OnlineServicesController::Send(const std::string& name) { Send(name.c_str(), {}); }

// One event with the ad type as a parameter; the four methods after it use a separate event name
// per ad and carry no parameters.
void OnlineServicesController::LogAdFinished(const std::string& adType) { Send("ad_finished", {{"ad_type", adType}}); }
void OnlineServicesController::LogRelicsAdFinished() { Send("ad_relics_finished"); }
void OnlineServicesController::LogCashAdFinished() { Send("ad_cash_finished"); }
void OnlineServicesController::LogCommonCrateAdFinished() { Send("ad_commonCrate_finished"); }
void OnlineServicesController::LogIdleTimeAdFinished() { Send("ad_idleTime_finished"); }

void OnlineServicesController::LogEarnHC(const std::string& item, float amount)
{
    Send("relics_earnings", {{"earning_type", item}, {"Amount", Whole(amount)}});
}
void OnlineServicesController::LogEarnHC(const char* item, float amount) { LogEarnHC(std::string(item), amount); }

void OnlineServicesController::LogSpendHC(const std::string& item, float amount)
{
    Send("relics_spending", {{"Item", item}, {"Amount", Whole(amount)}});
}
// Takes an int so that the amount stays exact: a float holds whole numbers without gaps only up to
// 16,777,216, and 16,777,217 would be logged one too low. Event and parameter names match the
// float overload, so both feed the same records.
void OnlineServicesController::LogSpendHC(const std::string& item, int amount)
{
    Send("relics_spending", {{"Item", item}, {"Amount", std::int64_t{amount}}});
}

void OnlineServicesController::LogSciencePointsBought(int packageNo)
{
    // Packages count from 0 in code and from 1 in the event name: package 0 is sent as
    // "relics_bought_sciencePoints1". Other numbers send nothing.
    if (packageNo >= 0 && packageNo <= 2)
    {
        Send("relics_bought_sciencePoints" + std::to_string(packageNo + 1));
    }
}
void OnlineServicesController::LogAstrounautBought(int astronautNo)
{
    // The number goes in unshifted, unlike the packages above: 2 gives "relics_bought_astronaut2".
    Send("relics_bought_astronaut" + std::to_string(astronautNo));
}

// Event names are data and need not match the method names: the mining boost is sent as
// "laserBoost" and the cash boost as "angelInvestment". Changing a text would split new records
// from those already written.
void OnlineServicesController::LogMiningBoostBought() { Send("boost_bought_laserBoost"); }
void OnlineServicesController::LogIdleTimeBoostBought() { Send("boost_bought_idleTime"); }
void OnlineServicesController::LogCashBoostBought() { Send("boost_bought_angelInvestment"); }
void OnlineServicesController::LogProductionBoostBought() { Send("boost_bought_production"); }
void OnlineServicesController::LogDepositBoostBought() { Send("boost_bought_deposit"); }
void OnlineServicesController::LogTimeBoostBought() { Send("boost_bought_time"); }

void OnlineServicesController::LogCrateBought(RarityType type)
{
    if (const char* name = CrateName(type))
    {
        // The rarity becomes part of the name, so an epic crate is sent as "crate_epic_bought".
        Send(std::string("crate_") + name + "_bought");
    }
}
void OnlineServicesController::LogCrateOpened(RarityType type)
{
    if (const char* name = CrateName(type))
    {
        Send(std::string("crate_") + name + "_opened");
    }
}
// Unlike the overload above, this one uses a single event name for all crates and puts type, drop,
// cost and multiplier in parameters.
void OnlineServicesController::LogCrateOpened(const std::string& crateType, const std::string& crateDrop,
                                              std::int64_t relicsSpending, std::int64_t multiplier)
{
    Send("crates_opened", {{"crate_type", crateType},
                           {"crate_drop", crateDrop},
                           {"relics_spent", relicsSpending},
                           {"crate_multiplier", multiplier}});
}

void OnlineServicesController::LogDailyRewardClaimed(std::int64_t streak) { Send("daily_reward", {{"streak", streak}}); }
void OnlineServicesController::LogMissionCompleted(const std::string& missionId)
{
    Send("mission_completed", {{"mission_id", missionId}});
}
void OnlineServicesController::LogPlayerPlanet(int planetNo)
{
    Send("player_planet", {{"planet_no", std::int64_t{planetNo}}});
}
void OnlineServicesController::LogResearchCompleted(const std::string& researchName)
{
    Send("research_completed", {{"research_name", researchName}});
}
void OnlineServicesController::LogResourceUnlocked(const std::string& type, const std::string& name)
{
    Send("resource_unlocked", {{"type", type}, {"name", name}});
}
void OnlineServicesController::LogRefineryUpgraded() { Send("refinery_upgraded"); }
void OnlineServicesController::LogConstructorUpgraded() { Send("constructor_upgraded"); }
void OnlineServicesController::LogRateEvent(const std::string& reply, std::int64_t level)
{
    Send("rate_game", {{"rate_reply", reply}, {"rate_level", level}});
}
void OnlineServicesController::LogRateGameYes() { Send("rate_game_yes"); }
void OnlineServicesController::LogRateGameNo() { Send("rate_game_no"); }
void OnlineServicesController::LogShopOpened() { Send("iap_shop_opened"); }
void OnlineServicesController::LogFreeRelicsCollected() { Send("free_relics_collected"); }
void OnlineServicesController::LogTutorialStepComplete(const std::string& name, std::int64_t step)
{
    Send("tutorials_completed", {{"tutorial", name}, {"step", step}});
}
// Puts the tutorial in the event name, so "intro" gives "tutorials_intro_completed". The step
// event above keeps the fixed name "tutorials_completed" and carries the tutorial as a parameter,
// so the two are counted apart.
void OnlineServicesController::LogTutorialcompleted(const std::string& name)
{
    Send("tutorials_" + name + "_completed");
}
