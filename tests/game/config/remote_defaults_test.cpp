// The compiled-in remote defaults, key by key, and their installation before anything reads.
#include "engine/device/remote_config_memory.h"
#include "framework/services/service_locator.h"
#include "game/config/remote_defaults.h"

#include <gtest/gtest.h>
#include <set>

namespace
{
using Dravik::Data::RemoteDefaults;

// Tells the table check which stored type a key must have and which column of the row holds its
// value. There are four kinds but three stored types, because Text and Link are both stored as
// text and differ only in how strictly they are compared.
enum class Kind
{
    // The row's whole column is compared, and the stored value must itself be an integer. A real
    // 160.0 under StartSoftCurrency would fail even though the number is the same.
    Integer,
    // The row's real column is compared. Whole amounts can be of this kind too: DepositCost1 is
    // 100.0 and must be stored as a real, not as the integer 100.
    Real,
    // The row's text column must match exactly. The configuration version is the one key checked
    // this way.
    Text,
    // The value must be text and must not be empty, but its content is not compared. A link can
    // therefore change without touching this table, while a link that went missing still fails.
    Link,
};

// One expected default. The kind decides which of the three value columns counts; the other two
// are filled with 0, 0.0 or an empty text and are not looked at. A value put in the wrong column
// is therefore compared as 0 or as empty text, so kind and column have to be changed together.
struct Expected
{
    // Must be spelled exactly as in the defaults, index included, since the lookup is by the whole
    // name. Each key may appear in one row only.
    const char* key;
    Kind kind;
    // Wide enough for what AsLong returns, so the comparison needs no narrowing. Negative values
    // are allowed: FreeRelicsConfigAvailableTime expects -1.
    std::int64_t whole;
    // Kept as a double because the largest prices, such as 5e19, do not fit in a 64-bit integer,
    // and because a float would lose digits of factors such as 0.01333333.
    double real;
    const char* text;
};

// Every key of the in-app table with its kind and value, as the designers set them.
const Expected expected[] = {
    {"remote_config_version", Kind::Text, 0, 0.0, "1.0.0"},
    {"StartSoftCurrency", Kind::Integer, 160, 0.0, ""},
    {"SmeltingPrice0", Kind::Real, 0, 0.0, ""},
    {"SmeltingPrice1", Kind::Real, 0, 50000.0, ""},
    {"SmeltingPrice2", Kind::Real, 0, 500000.0, ""},
    {"SmeltingPrice3", Kind::Real, 0, 1e7, ""},
    {"SmeltingPrice4", Kind::Real, 0, 5e9, ""},
    {"SmeltingPrice5", Kind::Real, 0, 1e11, ""},
    {"SmeltingPrice6", Kind::Real, 0, 5e13, ""},
    {"SmeltingPrice7", Kind::Real, 0, 5e14, ""},
    {"SmeltingPrice8", Kind::Real, 0, 2.5e17, ""},
    {"SmeltingPrice9", Kind::Real, 0, 5e18, ""},
    {"CraftingPrice0", Kind::Real, 0, 0.0, ""},
    {"CraftingPrice1", Kind::Real, 0, 1e6, ""},
    {"CraftingPrice2", Kind::Real, 0, 1e8, ""},
    {"CraftingPrice3", Kind::Real, 0, 5e10, ""},
    {"CraftingPrice4", Kind::Real, 0, 1e12, ""},
    {"CraftingPrice5", Kind::Real, 0, 5e14, ""},
    {"CraftingPrice6", Kind::Real, 0, 5e15, ""},
    {"CraftingPrice7", Kind::Real, 0, 2.5e18, ""},
    {"CraftingPrice8", Kind::Real, 0, 5e19, ""},
    {"FreeRelicsMin", Kind::Integer, 3, 0.0, ""},
    {"RelicsStarterPackI", Kind::Integer, 150, 0.0, ""},
    {"FreeRelicsMax", Kind::Integer, 6, 0.0, ""},
    {"RelicsStarterPackII", Kind::Integer, 250, 0.0, ""},
    {"SmallPackOfRelics", Kind::Integer, 100, 0.0, ""},
    {"RelicsStarterPackIII", Kind::Integer, 350, 0.0, ""},
    {"PileOfRelics", Kind::Integer, 225, 0.0, ""},
    {"RelicsEpicPackI", Kind::Integer, 750, 0.0, ""},
    {"LargePackOfRelics", Kind::Integer, 500, 0.0, ""},
    {"RelicsEpicPackII", Kind::Integer, 1000, 0.0, ""},
    {"HugePackOfRelics", Kind::Integer, 800, 0.0, ""},
    {"RelicsLegendaryPackI", Kind::Integer, 1400, 0.0, ""},
    {"MassivePackOfRelics", Kind::Integer, 1400, 0.0, ""},
    {"RelicsLegendaryPackII", Kind::Integer, 2000, 0.0, ""},
    {"GalacticPackOfRelics", Kind::Integer, 3000, 0.0, ""},
    {"RelicsAstroPackI", Kind::Integer, 3000, 0.0, ""},
    {"RelicsAstroPackII", Kind::Integer, 3000, 0.0, ""},
    {"RelicsAstroPackIII", Kind::Integer, 3000, 0.0, ""},
    {"PackageConfigFirstTriggerTime", Kind::Integer, 86400, 0.0, ""},
    {"PackageConfigIntervalBetweenOffers", Kind::Integer, 86400, 0.0, ""},
    {"PackageConfigAvailableTime", Kind::Integer, 86400, 0.0, ""},
    {"CurrencyConfigFirstTriggerTime", Kind::Integer, 0, 0.0, ""},
    {"CurrencyConfigIntervalBetweenOffers", Kind::Integer, 259200, 0.0, ""},
    {"CurrencyConfigAvailableTime", Kind::Integer, 600, 0.0, ""},
    {"FreeRelicsConfigFirstTriggerTime", Kind::Integer, 0, 0.0, ""},
    {"FreeRelicsConfigIntervalBetweenOffers", Kind::Integer, 10800, 0.0, ""},
    {"FreeRelicsConfigAvailableTime", Kind::Integer, -1, 0.0, ""},
    {"AstroPackConfigFirstTriggerTime", Kind::Integer, 43200, 0.0, ""},
    {"AstroPackConfigIntervalBetweenOffers", Kind::Integer, 172800, 0.0, ""},
    {"AstroPackConfigAvailableTime", Kind::Integer, 432000, 0.0, ""},
    {"RelicsRewardedAdFrequency", Kind::Real, 0, 0.5, ""},
    {"IntervalBetweenAds", Kind::Integer, 1800, 0.0, ""},
    {"MaxAdsInADay", Kind::Integer, 5, 0.0, ""},
    {"CashRewardPlanetValuePercentage", Kind::Real, 0, 0.1, ""},
    {"RewardReductionPercentage", Kind::Real, 0, 0.8, ""},
    {"MinRelicsReward", Kind::Integer, 10, 0.0, ""},
    {"MaxRelicsReward", Kind::Integer, 35, 0.0, ""},
    {"MinCashReward", Kind::Integer, 100, 0.0, ""},
    {"RewardReductionAdLimit", Kind::Integer, 5, 0.0, ""},
    {"RateUsRank0", Kind::Integer, 4, 0.0, ""},
    {"RateUsRank1", Kind::Integer, 7, 0.0, ""},
    {"RateUsRank2", Kind::Integer, 11, 0.0, ""},
    {"CommonCrateAstronautCards", Kind::Integer, 3, 0.0, ""},
    {"CommonCrateCashCards", Kind::Integer, 2, 0.0, ""},
    {"CommonCrateSciencePointsCards", Kind::Integer, 2, 0.0, ""},
    {"CommonCrateOresCards", Kind::Integer, 1, 0.0, ""},
    {"CommonCrateRelicCards", Kind::Integer, 0, 0.0, ""},
    {"CommonCrateBoostCards", Kind::Integer, 0, 0.0, ""},
    {"CommonCrateBoostCardChance", Kind::Real, 0, 0.5, ""},
    {"CommonCrateRelicCardChance", Kind::Integer, 0, 0.0, ""},
    {"CommonCrateCost", Kind::Integer, 3, 0.0, ""},
    {"CommonCrateRelics", Kind::Integer, 100, 0.0, ""},
    {"CommonCrateOresMin", Kind::Integer, 800, 0.0, ""},
    {"CommonCrateOresMax", Kind::Integer, 1000, 0.0, ""},
    {"CommonCrateSPMaxHigh", Kind::Integer, 25, 0.0, ""},
    {"CommonCrateSPMaxLow", Kind::Integer, 16, 0.0, ""},
    {"CommonCrateSPMinHigh", Kind::Integer, 18, 0.0, ""},
    {"CommonCrateSPMinLow", Kind::Integer, 4, 0.0, ""},
    {"CommonCrateCashMaxHigh", Kind::Integer, 10, 0.0, ""},
    {"CommonCrateCashMaxLow", Kind::Integer, 5, 0.0, ""},
    {"CommonCrateCashMinHigh", Kind::Integer, 7, 0.0, ""},
    {"CommonCrateCashMinLow", Kind::Integer, 3, 0.0, ""},
    {"EpicCrateAstronautCards", Kind::Integer, 3, 0.0, ""},
    {"EpicCrateCashCards", Kind::Integer, 2, 0.0, ""},
    {"EpicCrateSciencePointsCards", Kind::Integer, 2, 0.0, ""},
    {"EpicCrateOresCards", Kind::Integer, 1, 0.0, ""},
    {"EpicCrateRelicCards", Kind::Integer, 0, 0.0, ""},
    {"EpicCrateBoostCards", Kind::Integer, 0, 0.0, ""},
    {"EpicCrateBoostCardChance", Kind::Real, 0, 0.5, ""},
    {"EpicCrateRelicCardChance", Kind::Integer, 0, 0.0, ""},
    {"EpicCrateCost", Kind::Integer, 6, 0.0, ""},
    {"EpicCrateRelics", Kind::Integer, 200, 0.0, ""},
    {"EpicCrateOresMin", Kind::Integer, 1500, 0.0, ""},
    {"EpicCrateOresMax", Kind::Integer, 3000, 0.0, ""},
    {"EpicCrateSPMaxHigh", Kind::Integer, 55, 0.0, ""},
    {"EpicCrateSPMaxLow", Kind::Integer, 29, 0.0, ""},
    {"EpicCrateSPMinHigh", Kind::Integer, 45, 0.0, ""},
    {"EpicCrateSPMinLow", Kind::Integer, 25, 0.0, ""},
    {"EpicCrateCashMaxHigh", Kind::Integer, 23, 0.0, ""},
    {"EpicCrateCashMaxLow", Kind::Integer, 12, 0.0, ""},
    {"EpicCrateCashMinHigh", Kind::Integer, 20, 0.0, ""},
    {"EpicCrateCashMinLow", Kind::Integer, 10, 0.0, ""},
    {"LegendaryCrateAstronautCards", Kind::Integer, 3, 0.0, ""},
    {"LegendaryCrateCashCards", Kind::Integer, 2, 0.0, ""},
    {"LegendaryCrateSciencePointsCards", Kind::Integer, 2, 0.0, ""},
    {"LegendaryCrateOresCards", Kind::Integer, 1, 0.0, ""},
    {"LegendaryCrateRelicCards", Kind::Integer, 0, 0.0, ""},
    {"LegendaryCrateBoostCards", Kind::Integer, 0, 0.0, ""},
    {"LegendaryCrateBoostCardChance", Kind::Real, 0, 0.5, ""},
    {"LegendaryCrateRelicCardChance", Kind::Integer, 0, 0.0, ""},
    {"LegendaryCrateCost", Kind::Integer, 15, 0.0, ""},
    {"LegendaryCrateRelics", Kind::Integer, 500, 0.0, ""},
    {"LegendaryCrateOresMin", Kind::Integer, 5000, 0.0, ""},
    {"LegendaryCrateOresMax", Kind::Integer, 10000, 0.0, ""},
    {"LegendaryCrateSPMaxHigh", Kind::Integer, 240, 0.0, ""},
    {"LegendaryCrateSPMaxLow", Kind::Integer, 70, 0.0, ""},
    {"LegendaryCrateSPMinHigh", Kind::Integer, 150, 0.0, ""},
    {"LegendaryCrateSPMinLow", Kind::Integer, 50, 0.0, ""},
    {"LegendaryCrateCashMaxHigh", Kind::Integer, 38, 0.0, ""},
    {"LegendaryCrateCashMaxLow", Kind::Integer, 28, 0.0, ""},
    {"LegendaryCrateCashMinHigh", Kind::Integer, 35, 0.0, ""},
    {"LegendaryCrateCashMinLow", Kind::Integer, 25, 0.0, ""},
    {"SmelterUpgradePrice0", Kind::Integer, 0, 0.0, ""},
    {"SmelterUpgradeEffect0", Kind::Real, 0, 0.0, ""},
    {"SmelterUpgradePrice1", Kind::Integer, 20, 0.0, ""},
    {"SmelterUpgradeEffect1", Kind::Real, 0, 0.25, ""},
    {"SmelterUpgradePrice2", Kind::Integer, 50, 0.0, ""},
    {"SmelterUpgradeEffect2", Kind::Real, 0, 0.5, ""},
    {"SmelterUpgradePrice3", Kind::Integer, 100, 0.0, ""},
    {"SmelterUpgradeEffect3", Kind::Real, 0, 0.75, ""},
    {"SmelterUpgradePrice4", Kind::Integer, 150, 0.0, ""},
    {"SmelterUpgradeEffect4", Kind::Real, 0, 1.0, ""},
    {"SmelterUpgradePrice5", Kind::Integer, 180, 0.0, ""},
    {"SmelterUpgradeEffect5", Kind::Real, 0, 1.25, ""},
    {"CrafterUpgradePrice0", Kind::Integer, 0, 0.0, ""},
    {"CrafterUpgradeEffect0", Kind::Real, 0, 0.0, ""},
    {"CrafterUpgradePrice1", Kind::Integer, 20, 0.0, ""},
    {"CrafterUpgradeEffect1", Kind::Real, 0, 0.25, ""},
    {"CrafterUpgradePrice2", Kind::Integer, 50, 0.0, ""},
    {"CrafterUpgradeEffect2", Kind::Real, 0, 0.5, ""},
    {"CrafterUpgradePrice3", Kind::Integer, 100, 0.0, ""},
    {"CrafterUpgradeEffect3", Kind::Real, 0, 0.75, ""},
    {"CrafterUpgradePrice4", Kind::Integer, 150, 0.0, ""},
    {"CrafterUpgradeEffect4", Kind::Real, 0, 1.0, ""},
    {"CrafterUpgradePrice5", Kind::Integer, 180, 0.0, ""},
    {"CrafterUpgradeEffect5", Kind::Real, 0, 1.25, ""},
    {"CostOfAstronaut1", Kind::Integer, 5, 0.0, ""},
    {"CostOfAstronaut2", Kind::Integer, 5, 0.0, ""},
    {"CostOfAstronaut3", Kind::Integer, 5, 0.0, ""},
    {"CostOfAstronaut4", Kind::Integer, 20, 0.0, ""},
    {"CostOfAstronaut5", Kind::Integer, 20, 0.0, ""},
    {"CostOfAstronaut6", Kind::Integer, 20, 0.0, ""},
    {"CostOfAstronaut7", Kind::Integer, 50, 0.0, ""},
    {"CostOfAstronaut8", Kind::Integer, 50, 0.0, ""},
    {"CostOfAstronaut9", Kind::Integer, 100, 0.0, ""},
    {"CostOfAstronaut10", Kind::Integer, 100, 0.0, ""},
    {"CostOfAstronaut11", Kind::Integer, 5, 0.0, ""},
    {"CostOfAstronaut12", Kind::Integer, 5, 0.0, ""},
    {"CostOfAstronaut13", Kind::Integer, 20, 0.0, ""},
    {"CostOfAstronaut14", Kind::Integer, 20, 0.0, ""},
    {"CostOfAstronaut15", Kind::Integer, 50, 0.0, ""},
    {"CostOfAstronaut16", Kind::Integer, 50, 0.0, ""},
    {"CostOfAstronaut17", Kind::Integer, 100, 0.0, ""},
    {"CostOfAstronaut18", Kind::Integer, 200, 0.0, ""},
    {"CostOfAstronaut19", Kind::Integer, 200, 0.0, ""},
    {"CostOfAstronaut20", Kind::Integer, 200, 0.0, ""},
    {"StrengthOfAstronaut1", Kind::Real, 0, 1.1, ""},
    {"StrengthOfAstronaut2", Kind::Real, 0, 1.18, ""},
    {"StrengthOfAstronaut3", Kind::Real, 0, 1.2, ""},
    {"StrengthOfAstronaut4", Kind::Real, 0, 2.0, ""},
    {"StrengthOfAstronaut5", Kind::Real, 0, 2.0, ""},
    {"StrengthOfAstronaut6", Kind::Real, 0, 2.2, ""},
    {"StrengthOfAstronaut7", Kind::Real, 0, 4.0, ""},
    {"StrengthOfAstronaut8", Kind::Real, 0, 5.0, ""},
    {"StrengthOfAstronaut9", Kind::Real, 0, 8.0, ""},
    {"StrengthOfAstronaut10", Kind::Real, 0, 10.0, ""},
    {"StrengthOfAstronaut11", Kind::Real, 0, 1.3, ""},
    {"StrengthOfAstronaut12", Kind::Real, 0, 1.4, ""},
    {"StrengthOfAstronaut13", Kind::Real, 0, 2.5, ""},
    {"StrengthOfAstronaut14", Kind::Real, 0, 2.8, ""},
    {"StrengthOfAstronaut15", Kind::Real, 0, 6.0, ""},
    {"StrengthOfAstronaut16", Kind::Real, 0, 6.2, ""},
    {"StrengthOfAstronaut17", Kind::Real, 0, 12.0, ""},
    {"StrengthOfAstronaut18", Kind::Real, 0, 40.0, ""},
    {"StrengthOfAstronaut19", Kind::Real, 0, 45.0, ""},
    {"StrengthOfAstronaut20", Kind::Real, 0, 50.0, ""},
    {"RedditLink", Kind::Link, 0, 0.0, ""},
    {"InstaLink", Kind::Link, 0, 0.0, ""},
    {"DiscordLink", Kind::Link, 0, 0.0, ""},
    {"FacebookLink", Kind::Link, 0, 0.0, ""},
    {"DepositCost1", Kind::Real, 0, 100.0, ""},
    {"DepositCost2", Kind::Real, 0, 200.0, ""},
    {"DepositCost3", Kind::Real, 0, 500.0, ""},
    {"DepositCost4", Kind::Real, 0, 1250.0, ""},
    {"DepositCost5", Kind::Real, 0, 5000.0, ""},
    {"DepositCost6", Kind::Real, 0, 9000.0, ""},
    {"DepositCost7", Kind::Real, 0, 15000.0, ""},
    {"DepositCost8", Kind::Real, 0, 25000.0, ""},
    {"DepositCost9", Kind::Real, 0, 40000.0, ""},
    {"DepositCost10", Kind::Real, 0, 75000.0, ""},
    {"DepositCost11", Kind::Real, 0, 150000.0, ""},
    {"DepositCost12", Kind::Real, 0, 250000.0, ""},
    {"DepositCost13", Kind::Real, 0, 400000.0, ""},
    {"DepositCost14", Kind::Real, 0, 800000.0, ""},
    {"DepositCost15", Kind::Real, 0, 1.5e6, ""},
    {"DepositCost16", Kind::Real, 0, 3e6, ""},
    {"DepositCost17", Kind::Real, 0, 6.4e6, ""},
    {"DepositCost18", Kind::Real, 0, 1.2e7, ""},
    {"DepositCost19", Kind::Real, 0, 2.5e7, ""},
    {"DepositCost20", Kind::Real, 0, 5e7, ""},
    {"DepositCost21", Kind::Real, 0, 1e8, ""},
    {"DepositCost22", Kind::Real, 0, 2e8, ""},
    {"DepositCost23", Kind::Real, 0, 4e8, ""},
    {"DepositCost24", Kind::Real, 0, 8e8, ""},
    {"DepositCost25", Kind::Real, 0, 1.8e9, ""},
    {"DepositCost26", Kind::Real, 0, 4e9, ""},
    {"DepositCost27", Kind::Real, 0, 1e10, ""},
    {"DepositCost28", Kind::Real, 0, 2e10, ""},
    {"DepositCost29", Kind::Real, 0, 3.5e10, ""},
    {"DepositCost30", Kind::Real, 0, 8e10, ""},
    {"DepositCost31", Kind::Real, 0, 2e11, ""},
    {"DepositCost32", Kind::Real, 0, 5e11, ""},
    {"DepositCost33", Kind::Real, 0, 1.5e12, ""},
    {"DepositCost34", Kind::Real, 0, 3e12, ""},
    {"DepositCost35", Kind::Real, 0, 1e13, ""},
    {"DepositCost36", Kind::Real, 0, 2e13, ""},
    {"DepositCost37", Kind::Real, 0, 5e13, ""},
    {"DepositCost38", Kind::Real, 0, 1e14, ""},
    {"DepositCost39", Kind::Real, 0, 4e14, ""},
    {"DepositCost40", Kind::Real, 0, 2e15, ""},
    {"BaseMineRate1", Kind::Real, 0, 0.25, ""},
    {"BaseMineRate2", Kind::Real, 0, 0.37, ""},
    {"BaseMineRate3", Kind::Real, 0, 0.52, ""},
    {"BaseMineRate4", Kind::Real, 0, 0.7, ""},
    {"BaseMineRate5", Kind::Real, 0, 0.92, ""},
    {"BaseMineRate6", Kind::Real, 0, 1.18, ""},
    {"BaseMineRate7", Kind::Real, 0, 1.46, ""},
    {"BaseMineRate8", Kind::Real, 0, 1.78, ""},
    {"BaseMineRate9", Kind::Real, 0, 2.14, ""},
    {"BaseMineRate10", Kind::Real, 0, 2.53, ""},
    {"BaseMineRate11", Kind::Real, 0, 2.95, ""},
    {"BaseMineRate12", Kind::Real, 0, 3.41, ""},
    {"BaseMineRate13", Kind::Real, 0, 3.9, ""},
    {"BaseMineRate14", Kind::Real, 0, 4.42, ""},
    {"BaseMineRate15", Kind::Real, 0, 4.96, ""},
    {"BaseMineRate16", Kind::Real, 0, 5.58, ""},
    {"BaseMineRate17", Kind::Real, 0, 6.2, ""},
    {"BaseMineRate18", Kind::Real, 0, 6.86, ""},
    {"BaseMineRate19", Kind::Real, 0, 7.56, ""},
    {"BaseMineRate20", Kind::Real, 0, 8.29, ""},
    {"BaseMineRate21", Kind::Real, 0, 9.05, ""},
    {"BaseMineRate22", Kind::Real, 0, 9.85, ""},
    {"BaseMineRate23", Kind::Real, 0, 10.0, ""},
    {"BaseMineRate24", Kind::Real, 0, 10.3, ""},
    {"BaseMineRate25", Kind::Real, 0, 10.8, ""},
    {"BaseMineRate26", Kind::Real, 0, 11.3, ""},
    {"BaseMineRate27", Kind::Real, 0, 11.9, ""},
    {"BaseMineRate28", Kind::Real, 0, 12.6, ""},
    {"BaseMineRate29", Kind::Real, 0, 13.5, ""},
    {"BaseMineRate30", Kind::Real, 0, 14.0, ""},
    {"BaseMineRate31", Kind::Real, 0, 14.2, ""},
    {"BaseMineRate32", Kind::Real, 0, 14.6, ""},
    {"BaseMineRate33", Kind::Real, 0, 15.0, ""},
    {"BaseMineRate34", Kind::Real, 0, 15.3, ""},
    {"BaseMineRate35", Kind::Real, 0, 15.8, ""},
    {"BaseMineRate36", Kind::Real, 0, 16.0, ""},
    {"BaseMineRate37", Kind::Real, 0, 16.3, ""},
    {"BaseMineRate38", Kind::Real, 0, 16.5, ""},
    {"BaseMineRate39", Kind::Real, 0, 16.8, ""},
    {"BaseMineRate40", Kind::Real, 0, 17.0, ""},
    {"DepositsUpgradeCostFactors0", Kind::Real, 0, 19.5, ""},
    {"DepositsUpgradeCostFactors1", Kind::Real, 0, 1.3001, ""},
    {"MineRateFactors0", Kind::Real, 0, 0.1, ""},
    {"MineRateFactors1", Kind::Real, 0, 0.0165, ""},
    {"ShipSpeedFactors0", Kind::Real, 0, 1.0, ""},
    {"ShipSpeedFactors1", Kind::Real, 0, 0.18, ""},
    {"ShipSpeedFactors2", Kind::Real, 0, 0.01333333, ""},
    {"ShipCargoFactors0", Kind::Real, 0, 5.1, ""},
    {"ShipCargoFactors1", Kind::Real, 0, 2.0, ""},
    {"ShipCargoFactors2", Kind::Real, 0, 0.1, ""},
    {"AlternateResourcesMenuAndroid", Kind::Integer, 0, 0.0, ""},
    {"AlternateResearchMenuAndroid", Kind::Integer, 0, 0.0, ""},
    {"AlternateDepositMenuAndroid", Kind::Integer, 0, 0.0, ""},
    {"AlternateResourcesMenuIOS", Kind::Integer, 1, 0.0, ""},
    {"AlternateResearchMenuIOS", Kind::Integer, 1, 0.0, ""},
    {"AlternateDepositMenuIOS", Kind::Integer, 1, 0.0, ""},
};

// Compares the two tables in both directions. The first loop looks up each expected row among the
// defaults and checks its type and value; the second goes through the defaults and looks for keys
// that no row mentions. Adding, removing or retyping a default therefore needs the matching change
// in the expected rows.
TEST(RemoteDefaultsTest, TableHoldsEveryKeyWithItsKindAndValueAndNothingElse)
{
    // Build returns the table by itself, so this test needs no service and no registry, and what
    // it checks cannot be altered by fetched values.
    engine::RemoteConfigMap table = RemoteDefaults::Build();
    // Filled by the first loop and used twice: to catch a key that is listed in two rows, and as
    // the set of known keys for the second loop.
    std::set<std::string> listed;
    for (const Expected& row : expected)
    {
        // Adds the key to each failure message inside this pass. Without it a failed comparison
        // would show two numbers and not say which of the many rows they belong to.
        SCOPED_TRACE(row.key);
        // The insert reports false when the key is already in the set. Two equal rows would
        // otherwise both pass and go unnoticed. The check does not stop the loop, so the remaining
        // rows are still compared.
        EXPECT_TRUE(listed.insert(row.key).second) << "key listed twice in the expectations";
        // The lookup uses find because indexing a map with a missing key would add that key to it,
        // and the table under test must stay as it was built.
        auto it = table.find(row.key);
        // Has to stop the test and not just record a failure, because the next line reads through
        // the iterator and the end iterator points at no entry. The price is that rows after a
        // missing key are not checked in that run.
        ASSERT_NE(it, table.end()) << "missing default";
        const engine::RemoteConfigValue& value = it->second;
        // In each case the type is asserted before the value. Remote values convert between types
        // when read, so a comparison of the number alone could pass for a default stored in the
        // wrong type.
        switch (row.kind)
        {
        case Kind::Integer:
            ASSERT_TRUE(value.IsInteger()) << "integer defaults are 32-bit integers";
            // Example: MaxAdsInADay has 5 in the whole column, so the stored value must be an
            // integer that reads as 5. The 0.0 in its real column plays no part.
            EXPECT_EQ(value.AsLong(), row.whole);
            break;
        case Kind::Real:
            ASSERT_TRUE(value.IsReal()) << "real defaults are doubles";
            // Allows a difference of a few rounding steps of a double and no more. A default
            // written as a float would fail: 0.1f widened to double is about 0.1000000015, which
            // is far outside that margin.
            EXPECT_DOUBLE_EQ(value.AsDouble(), row.real);
            break;
        case Kind::Text:
            ASSERT_TRUE(value.IsText());
            // AsString gives a string object, so this compares the characters with the row's text
            // and not two addresses.
            EXPECT_EQ(value.AsString(), row.text);
            break;
        case Kind::Link:
            // Checked for its type first, as in the other cases, so that a number stored under a
            // link key is not accepted just because it reads as some non-empty text.
            ASSERT_TRUE(value.IsText());
            EXPECT_FALSE(value.AsString().empty()) << "a community link";
            break;
        }
    }
    // The first loop cannot see a default that has no row. For example, an added DepositCost41
    // would pass it without notice, and is reported here by name.
    for (const auto& [key, value] : table)
    {
        // A set holds a key at most once, so the count is 1 for a listed key and 0 for an unknown
        // one. Failures do not stop the loop, so one run names all the unexpected keys.
        EXPECT_TRUE(listed.count(key) == 1) << "unexpected default key " << key;
    }
}

// Covers the start without any remote service: one must be created, registered and filled with the
// defaults, so that the first read already finds values.
TEST(RemoteDefaultsTest, EnsureInstalledRegistersAnInMemoryServiceWhenNoneIsThere)
{
    // A local registry, separate from the global one, so the test neither sees services left by
    // others nor has to clean up after itself.
    Corvane::Services::ServiceLocator services;
    engine::RemoteConfig& remote = RemoteDefaults::EnsureInstalled(services);
    // The returned reference must be the registered object itself. If it were a different one,
    // code that looks the service up later would read from another set of values than the caller.
    EXPECT_EQ(services.Resolve<engine::RemoteConfig>(), &remote);
    // Shows that the new service was filled and not just registered: 160 is the compiled-in
    // default, and nothing was fetched here.
    EXPECT_EQ(remote.GetInt("StartSoftCurrency"), 160);
}

// Covers the other start, where a service is already registered and has live values before the
// defaults go in. Installing the defaults must fill the gaps without replacing the service or
// overriding what was activated.
TEST(RemoteDefaultsTest, EnsureInstalledFillsARegisteredServiceAndKeepsItsActivatedValues)
{
    Corvane::Services::ServiceLocator services;
    engine::RemoteConfigMemory registered;
    // 999 differs from the default of 160, so the check at the end can tell which of the two
    // values won.
    registered.SetFetched({{"StartSoftCurrency", std::int32_t{999}}});
    // Activated before the defaults are installed, because that is the order under test: values
    // that are already live must outlast a later installation.
    registered.Activate();
    // Stops the test if the registration is refused. EnsureInstalled would then find nothing and
    // create its own service, and the checks below would fail for a misleading reason.
    ASSERT_TRUE((services.RegisterInstance<engine::RemoteConfig>(&registered)));

    engine::RemoteConfig& remote = RemoteDefaults::EnsureInstalled(services);
    // Compares addresses: the service registered beforehand is the one handed back, so no second
    // service was put in its place.
    EXPECT_EQ(&remote, &registered);
    EXPECT_EQ(remote.GetInt("StartSoftCurrency"), 999);
    // This key was not among the fetched values, so 50000 can come only from the defaults
    // installed by the call. Together with the 999 above it shows both sources being read through
    // one service.
    EXPECT_DOUBLE_EQ(remote.GetDouble("SmeltingPrice1"), 50000.0);
}
} // namespace
