/*
 * Builds the compiled-in table of remote configuration values and installs it as the defaults of a
 * remote configuration service. Build starts with an empty map and passes it through one function
 * per group of keys, each adding its entries through Add. Install hands the finished map to a
 * given service, while EnsureInstalled first finds or creates the service in a locator. Key names
 * are contracts with the code that reads them, and many are put together from a prefix and a
 * number, so they do not appear whole in a text search.
 */
#include "game/config/remote_defaults.h"

#include "engine/device/remote_config_memory.h"
#include "framework/services/service_locator.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace Dravik::Data
{
namespace
{
using engine::RemoteConfigMap;
using engine::RemoteConfigValue;

// A key is added once: a later group never overwrites an earlier one.
void Add(RemoteConfigMap& table, std::string key, RemoteConfigValue value)
{
    table.emplace(std::move(key), std::move(value));
}

// Numbers the keys from 0 in list order, so {4, 7, 11} under "RateUsRank" becomes RateUsRank0 = 4,
// RateUsRank1 = 7 and RateUsRank2 = 11. Inserting a value in the middle renumbers the ones after
// it.
void AddIntegers(RemoteConfigMap& table, const std::string& prefix, std::initializer_list<std::int32_t> values)
{
    int index = 0;
    for (std::int32_t value : values)
    {
        Add(table, prefix + std::to_string(index++), value);
    }
}

// Does the same for real numbers. The list type turns whole literals such as 0 or 50000 into
// doubles, so a family keeps one value kind throughout.
void AddReals(RemoteConfigMap& table, const std::string& prefix, std::initializer_list<double> values)
{
    int index = 0;
    for (double value : values)
    {
        Add(table, prefix + std::to_string(index++), value);
    }
}

void SetRemoteConfigVersion(RemoteConfigMap& table) { Add(table, "remote_config_version", "1.0.0"); }

void SetRCStartCurrency(RemoteConfigMap& table) { Add(table, "StartSoftCurrency", 160); }

void SetRCSmeltingPrices(RemoteConfigMap& table)
{
    AddReals(table, "SmeltingPrice", {0, 50000, 500000, 1e7, 5e9, 1e11, 5e13, 5e14, 2.5e17, 5e18});
}

void SetRCCraftingPrices(RemoteConfigMap& table)
{
    // The upper prices are far beyond a 32-bit integer, whose limit is about 2.1e9, which is why
    // the family is stored as reals.
    AddReals(table, "CraftingPrice", {0, 1e6, 1e8, 5e10, 1e12, 5e14, 5e15, 2.5e18, 5e19});
}

void SetRCRelicsValues(RemoteConfigMap& table)
{
    Add(table, "FreeRelicsMin", 3);
    Add(table, "FreeRelicsMax", 6);
    Add(table, "SmallPackOfRelics", 100);
    Add(table, "PileOfRelics", 225);
    Add(table, "LargePackOfRelics", 500);
    Add(table, "HugePackOfRelics", 800);
    Add(table, "MassivePackOfRelics", 1400);
    Add(table, "GalacticPackOfRelics", 3000);
    Add(table, "RelicsStarterPackI", 150);
    Add(table, "RelicsStarterPackII", 250);
    Add(table, "RelicsStarterPackIII", 350);
    Add(table, "RelicsEpicPackI", 750);
    Add(table, "RelicsEpicPackII", 1000);
    Add(table, "RelicsLegendaryPackI", 1400);
    Add(table, "RelicsLegendaryPackII", 2000);
    Add(table, "RelicsAstroPackI", 3000);
    Add(table, "RelicsAstroPackII", 3000);
    Add(table, "RelicsAstroPackIII", 3000);
}

void SetRCSpecialConfigValues(RemoteConfigMap& table)
{
    // The member order is the column order of the rows below. The three times share one type, so
    // swapped columns would still compile.
    struct Row
    {
        const char* prefix;
        std::int32_t firstTriggerTime;
        std::int32_t intervalBetweenOffers;
        std::int32_t availableTime;
    };
    static constexpr Row rows[] = {
        {"PackageConfig", 86400, 86400, 86400},
        {"CurrencyConfig", 0, 259200, 600},
        {"FreeRelicsConfig", 0, 10800, -1},
        {"AstroPackConfig", 43200, 172800, 432000},
    };
    for (const Row& row : rows)
    {
        std::string prefix = row.prefix;
        // Joins prefix and suffix without a separator, so the first row yields
        // PackageConfigFirstTriggerTime, PackageConfigIntervalBetweenOffers and
        // PackageConfigAvailableTime, all 86400.
        Add(table, prefix + "FirstTriggerTime", row.firstTriggerTime);
        Add(table, prefix + "IntervalBetweenOffers", row.intervalBetweenOffers);
        Add(table, prefix + "AvailableTime", row.availableTime);
    }
}

void SetRCRewardedAdsValues(RemoteConfigMap& table)
{
    // The literal decides the stored kind: 0.5 goes in as a real, while the plain 1800 and 5 below
    // go in as integers.
    Add(table, "RelicsRewardedAdFrequency", 0.5);
    Add(table, "IntervalBetweenAds", 1800);
    Add(table, "MaxAdsInADay", 5);
    Add(table, "CashRewardPlanetValuePercentage", 0.1);
    Add(table, "RewardReductionPercentage", 0.8);
    Add(table, "MinRelicsReward", 10);
    Add(table, "MaxRelicsReward", 35);
    Add(table, "MinCashReward", 100);
    Add(table, "RewardReductionAdLimit", 5);
}

void SetRCRateUsRanks(RemoteConfigMap& table) { AddIntegers(table, "RateUsRank", {4, 7, 11}); }

void SetRCCrateValues(RemoteConfigMap& table)
{
    // Rows are filled by position, and High comes before Low, Max before Min. The compiler cannot
    // notice two swapped numbers, so check a changed row against this order.
    struct Crate
    {
        const char* prefix;
        std::int32_t cost, relics, oresMin, oresMax, spMaxHigh, spMaxLow, spMinHigh, spMinLow;
        std::int32_t cashMaxHigh, cashMaxLow, cashMinHigh, cashMinLow;
    };
    static constexpr Crate crates[] = {
        {"CommonCrate", 3, 100, 800, 1000, 25, 16, 18, 4, 10, 5, 7, 3},
        {"EpicCrate", 6, 200, 1500, 3000, 55, 29, 45, 25, 23, 12, 20, 10},
        {"LegendaryCrate", 15, 500, 5000, 10000, 240, 70, 150, 50, 38, 28, 35, 25},
    };
    for (const Crate& crate : crates)
    {
        std::string prefix = crate.prefix;
        // The eight card entries are the same for every crate and stay out of the table. A crate
        // that needs its own count would need a new column. The remaining values come from the
        // row: for EpicCrate, Cost is 6, OresMin 1500 and OresMax 3000.
        Add(table, prefix + "AstronautCards", 3);
        Add(table, prefix + "CashCards", 2);
        Add(table, prefix + "SciencePointsCards", 2);
        Add(table, prefix + "OresCards", 1);
        Add(table, prefix + "RelicCards", 0);
        Add(table, prefix + "BoostCards", 0);
        Add(table, prefix + "BoostCardChance", 0.5);
        Add(table, prefix + "RelicCardChance", 0);
        Add(table, prefix + "Cost", crate.cost);
        Add(table, prefix + "Relics", crate.relics);
        Add(table, prefix + "OresMin", crate.oresMin);
        Add(table, prefix + "OresMax", crate.oresMax);
        Add(table, prefix + "SPMaxHigh", crate.spMaxHigh);
        Add(table, prefix + "SPMaxLow", crate.spMaxLow);
        Add(table, prefix + "SPMinHigh", crate.spMinHigh);
        Add(table, prefix + "SPMinLow", crate.spMinLow);
        Add(table, prefix + "CashMaxHigh", crate.cashMaxHigh);
        Add(table, prefix + "CashMaxLow", crate.cashMaxLow);
        Add(table, prefix + "CashMinHigh", crate.cashMinHigh);
        Add(table, prefix + "CashMinLow", crate.cashMinLow);
    }
}

// Smelter and crafter share these numbers and differ in their key prefixes alone, so an edit here
// changes both.
void AddProductionUpgrades(RemoteConfigMap& table, const std::string& pricePrefix, const std::string& effectPrefix)
{
    static constexpr std::int32_t prices[] = {0, 20, 50, 100, 150, 180};
    static constexpr double effects[] = {0, 0.25, 0.5, 0.75, 1.0, 1.25};
    // The bound must match the length of both arrays. Price i and effect i form one upgrade: i = 3
    // adds price 100 and effect 0.75. A seventh pair would be left out until the bound is raised.
    for (int i = 0; i < 6; ++i)
    {
        Add(table, pricePrefix + std::to_string(i), prices[i]);
        Add(table, effectPrefix + std::to_string(i), effects[i]);
    }
}

void SetRCSmelterUpgradeValues(RemoteConfigMap& table)
{
    AddProductionUpgrades(table, "SmelterUpgradePrice", "SmelterUpgradeEffect");
}

void SetRCCrafterUpgradeValues(RemoteConfigMap& table)
{
    AddProductionUpgrades(table, "CrafterUpgradePrice", "CrafterUpgradeEffect");
}

void SetRCAstronautValues(RemoteConfigMap& table)
{
    // Costs and strengths are parallel arrays of twenty, ten to a row. Astronaut 11 starts the
    // second row in both, with cost 5 and strength 1.3.
    static constexpr std::int32_t costs[] = {5, 5, 5,  20, 20, 20, 50,  50,  100, 100,
                                             5, 5, 20, 20, 50, 50, 100, 200, 200, 200};
    static constexpr double strengths[] = {1.1, 1.18, 1.2, 2.0, 2.0, 2.2, 4.0,  5.0,  8.0,  10.0,
                                           1.3, 1.4,  2.5, 2.8, 6.0, 6.2, 12.0, 40.0, 45.0, 50.0};
    for (int n = 1; n <= 20; ++n)
    {
        // Keys count from 1 and the array from 0, hence n - 1: CostOfAstronaut1 takes costs[0].
        Add(table, "CostOfAstronaut" + std::to_string(n), costs[n - 1]);
    }
    for (int n = 1; n <= 20; ++n)
    {
        Add(table, "StrengthOfAstronaut" + std::to_string(n), strengths[n - 1]);
    }
}

void SetRCSocialMediaLinks(RemoteConfigMap& table)
{
    Add(table, "RedditLink", "https://www.reddit.com/r/orebit/");
    Add(table, "InstaLink", "instagram://user?username=orebit.game");
    Add(table, "DiscordLink", "https://discord.gg/orebit");
    Add(table, "FacebookLink", "https://www.facebook.com/orebit.game");
}

void SetRCDepositsValues(RemoteConfigMap& table)
{
    // Held as doubles because the later costs do not fit a 32-bit integer. Deposit 26 already
    // costs 4e9 and deposit 40 costs 2e15.
    static constexpr double costs[] = {100,    200,    500,    1250,   5000,  9000, 15000, 25000, 40000,  75000,
                                       150000, 250000, 400000, 800000, 1.5e6, 3e6,  6.4e6, 1.2e7, 2.5e7,  5e7,
                                       1e8,    2e8,    4e8,    8e8,    1.8e9, 4e9,  1e10,  2e10,  3.5e10, 8e10,
                                       2e11,   5e11,   1.5e12, 3e12,   1e13,  2e13, 5e13,  1e14,  4e14,   2e15};
    static constexpr double rates[] = {0.25, 0.37, 0.52, 0.7,  0.92, 1.18, 1.46, 1.78, 2.14, 2.53,
                                       2.95, 3.41, 3.9,  4.42, 4.96, 5.58, 6.2,  6.86, 7.56, 8.29,
                                       9.05, 9.85, 10.0, 10.3, 10.8, 11.3, 11.9, 12.6, 13.5, 14.0,
                                       14.2, 14.6, 15.0, 15.3, 15.8, 16.0, 16.3, 16.5, 16.8, 17.0};
    // Forty is the length of both arrays, so a new deposit needs a cost, a rate and a higher bound
    // in both loops. The last pass reads costs[39] for DepositCost40.
    for (int n = 1; n <= 40; ++n)
    {
        Add(table, "DepositCost" + std::to_string(n), costs[n - 1]);
    }
    for (int n = 1; n <= 40; ++n)
    {
        Add(table, "BaseMineRate" + std::to_string(n), rates[n - 1]);
    }
}

void SetRCDepositUpgradeFactors(RemoteConfigMap& table)
{
    // The position in the list becomes part of the key, so 19.5 is stored as
    // DepositsUpgradeCostFactors0 and 1.3001 as DepositsUpgradeCostFactors1. Reordering the
    // numbers gives them to other keys.
    AddReals(table, "DepositsUpgradeCostFactors", {19.5, 1.3001});
    AddReals(table, "MineRateFactors", {0.1, 0.0165});
    AddReals(table, "ShipSpeedFactors", {1.0, 0.18, 0.01333333});
    AddReals(table, "ShipCargoFactors", {5.1, 2.0, 0.1});
}

void SetRCAlternateMenus(RemoteConfigMap& table)
{
    // The switches are stored as integers 0 and 1, with the platform as part of the key, so both
    // platforms' values are in the table on every device.
    Add(table, "AlternateResourcesMenuAndroid", 0);
    Add(table, "AlternateResearchMenuAndroid", 0);
    Add(table, "AlternateDepositMenuAndroid", 0);
    Add(table, "AlternateResourcesMenuIOS", 1);
    Add(table, "AlternateResearchMenuIOS", 1);
    Add(table, "AlternateDepositMenuIOS", 1);
}
} // namespace

// Makes a new map on each call, so a caller may change its copy freely. If two groups shared a
// key, the one called earlier would win, because Add keeps the first value.
engine::RemoteConfigMap RemoteDefaults::Build()
{
    RemoteConfigMap table;
    SetRemoteConfigVersion(table);
    SetRCStartCurrency(table);
    SetRCSmeltingPrices(table);
    SetRCCraftingPrices(table);
    SetRCRelicsValues(table);
    SetRCSpecialConfigValues(table);
    SetRCRewardedAdsValues(table);
    SetRCRateUsRanks(table);
    SetRCCrateValues(table);
    SetRCSmelterUpgradeValues(table);
    SetRCCrafterUpgradeValues(table);
    SetRCAstronautValues(table);
    SetRCSocialMediaLinks(table);
    SetRCDepositsValues(table);
    SetRCDepositUpgradeFactors(table);
    SetRCAlternateMenus(table);
    return table;
}

void RemoteDefaults::Install(engine::RemoteConfig& remote) { remote.SetDefaults(Build()); }

// Can be called again on the same locator: a service that is already registered is reused, and its
// defaults are set once more from a new table.
engine::RemoteConfig& RemoteDefaults::EnsureInstalled(Corvane::Services::ServiceLocator& services)
{
    engine::RemoteConfig* remote = services.Resolve<engine::RemoteConfig>();
    if (remote == nullptr)
    {
        // Registration names the interface and the in-memory class but gives no instance back, so
        // the service is resolved a second time to get the pointer.
        services.Register<engine::RemoteConfig, engine::RemoteConfigMemory>();
        remote = services.Resolve<engine::RemoteConfig>();
    }
    // Runs for a service found in the locator as well as for a new one, so the caller gets one
    // with the defaults installed either way.
    Install(*remote);
    return *remote;
}
} // namespace Dravik::Data
