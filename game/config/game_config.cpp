/*
 * Holds the game's tuning data and fills it in two passes: Read loads the asset's fields, then
 * ApplyRemoteConfigValues overwrites part of them from the remote config. The remote pass replaces
 * whole tables and also pushes values into the crates, store products, astronauts and deposits the
 * config refers to. Separately, the multiplier methods copy factors from the game state onto ores
 * and recipes, and small lookups turn a level, planet number or rank into an answer that tolerates
 * out-of-range input.
 */
#include "game/config/game_config.h"

#include "engine/core/application_info.h"
#include "engine/device/remote_config.h"
#include "framework/scheduling/watched.h"
#include "framework/services/service_locator.h"
#include "game/config/i_remote_data_applied.h"
#include "game/config/remote_defaults.h"
#include "game/data/data_fields.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <string>

namespace Dravik::Data
{
namespace
{
// An indexed family: as long as the number of keys that begin with the prefix, entry i from prefix + i (an index
// missing from a longer fetched family reads 0).
std::vector<float> FloatFamily(const engine::RemoteConfig& remote, const std::string& prefix)
{
    // The size comes from a count, not from the highest index: keys ending in 0, 1 and 2 give
    // three entries. Any other key that starts with the same prefix is counted too and would add
    // an entry at the end, so a new key must not begin with the name of an existing family.
    std::vector<float> values(remote.GetKeysByPrefix(prefix).size());
    for (size_t i = 0; i < values.size(); ++i)
    {
        values[i] = remote.GetFloat(prefix + std::to_string(i));
    }
    return values;
}

// Entries only for the indexes both families have: a price without an effect (or the reverse) would be an empty
// level that the production screen could sell.
std::vector<Production::ProductionUpgradeConfig>
UpgradeTable(const engine::RemoteConfig& remote, const std::string& pricePrefix, const std::string& effectPrefix)
{
    size_t prices = remote.GetKeysByPrefix(pricePrefix).size();
    size_t effects = remote.GetKeysByPrefix(effectPrefix).size();
    std::vector<Production::ProductionUpgradeConfig> table;
    // With five prices and four effects the table gets four rows, for levels 0 to 3. If either
    // family is empty the table is empty, and the lookups by level then return null.
    size_t length = std::min(prices, effects);
    table.reserve(length);
    for (size_t j = 0; j < length; ++j)
    {
        std::string index = std::to_string(j);
        table.emplace_back(remote.GetInt(pricePrefix + index), remote.GetFloat(effectPrefix + index));
    }
    return table;
}

Store::SpecialOfferConfig OfferConfig(const engine::RemoteConfig& remote, const std::string& prefix)
{
    return Store::SpecialOfferConfig(remote.GetInt(prefix + "FirstTriggerTime"),
                                     remote.GetInt(prefix + "IntervalBetweenOffers"),
                                     remote.GetInt(prefix + "AvailableTime"));
}

// The three menu switches are on exactly when the integer view is 1.
bool Switch(const engine::RemoteConfig& remote, std::string_view key) { return remote.GetLong(key) == 1; }

// Finds the row for a level, holding it within the table: in a table of five rows, level -2 gives
// row 0 and level 9 gives row 4. The result points into the table, and applying remote values
// again replaces that table, so callers should look it up afresh rather than keep the pointer.
const Production::ProductionUpgradeConfig* Clamped(const std::vector<Production::ProductionUpgradeConfig>& table,
                                                   int level)
{
    if (table.empty())
    {
        return nullptr;
    }
    // Negative levels are sorted out before the cast; as size_t they would become huge and select
    // the last row instead of the first.
    size_t index = level <= 0 ? 0 : std::min(static_cast<size_t>(level), table.size() - 1);
    return &table[index];
}

void ReadOffer(const engine::FieldReader& in, std::string_view field, Store::SpecialOfferConfig& out)
{
    // An absent field leaves the offer as it was, so the values it already holds serve as the
    // default.
    if (in.Has(field))
    {
        out.Read(in.Object(field));
    }
}

engine::AnimationCurve ReadCurve(const engine::FieldReader& in, std::string_view field)
{
    // Checked first so that the lookup below runs only for a field that exists; an absent one
    // gives a default-constructed curve.
    if (!in.Has(field))
    {
        return {};
    }
    return engine::AnimationCurve::FromJson(in.Raw().at(std::string(field)), in.PathOf(field));
}
} // namespace

void GameConfig::ApplyRemoteConfigValues()
{
    // Also when the asset keeps its own values: the client's new data counts as seen, so no reload is asked for.
    // The client registers itself after the scene is built, so this usually runs then.
    Corvane::Services::ServiceLocator::Instance().WaitForService<IRemoteDataApplied>(
        [](IRemoteDataApplied* client) { client->NewRemoteDataApplied(); });
    engine::RemoteConfig& remote = RemoteDefaults::EnsureInstalled(Corvane::Services::ServiceLocator::Instance());
    ApplyRemoteConfigValues(remote, engine::IsDevelopmentBuild());
}

void GameConfig::ApplyRemoteConfigValues(const engine::RemoteConfig& remote, bool developmentBuild)
{
    // Only a development build can keep the asset's values, and only while the flag is off. Any
    // other build applies the remote values whatever the flag says. The return comes before the
    // first write, so the config is never left half applied by this check.
    if (developmentBuild && !_useRemoteConfigValues)
    {
        return;
    }
    // Factors, rates and durations that sleeping routines read may change below.
    Corvane::Scheduling::WakeSleepers();
    ApplyRemoteConfigVersion(remote);
    ApplySoftCurrency(remote);
    ApplySmeltingValues(remote);
    ApplyCraftingValues(remote);
    ApplySpecialConfigValues(remote);
    ApplyRewardedAdValues(remote);
    ApplyCratesValues(remote);
    ApplyStoreValues(remote);
    ApplyDepositUpgradeFactors(remote);
    ApplyAstronautValues(remote);
    ApplyDepositValues(remote);
    ApplyAlternateMenuValues(remote);
}

void GameConfig::ApplyRemoteConfigVersion(const engine::RemoteConfig& remote)
{
    _remoteConfigVersion = remote.GetString("remote_config_version");
}

void GameConfig::ApplySoftCurrency(const engine::RemoteConfig& remote)
{
    _startSoftCurrency = remote.GetInt("StartSoftCurrency");
}

void GameConfig::ApplySmeltingValues(const engine::RemoteConfig& remote)
{
    // The family is built anew and assigned whole, so prices read from the asset do not survive,
    // even when the remote config has no such keys and the list becomes empty.
    _smeltingPrices = FloatFamily(remote, "SmeltingPrice");
    _smelterUpgradeConfig = UpgradeTable(remote, "SmelterUpgradePrice", "SmelterUpgradeEffect");
}

void GameConfig::ApplyCraftingValues(const engine::RemoteConfig& remote)
{
    _craftingPrices = FloatFamily(remote, "CraftingPrice");
    _crafterUpgradeConfig = UpgradeTable(remote, "CrafterUpgradePrice", "CrafterUpgradeEffect");
}

void GameConfig::ApplySpecialConfigValues(const engine::RemoteConfig& remote)
{
    // The key is the prefix plus a fixed ending, for example "PackageConfigAvailableTime". The
    // science points and astronaut offers are not set here and keep what Read gave them.
    _packageConfig = OfferConfig(remote, "PackageConfig");
    _currencyConfig = OfferConfig(remote, "CurrencyConfig");
    _freeRelicsConfig = OfferConfig(remote, "FreeRelicsConfig");
    _slAstronautConfig = OfferConfig(remote, "AstroPackConfig");
}

void GameConfig::ApplyRewardedAdValues(const engine::RemoteConfig& remote)
{
    // These replace the defaults and asset values that Read loaded for the same fields. The
    // interval between crate ads is not among them and stays as the asset has it.
    _relicsRewardedAdFrequency = remote.GetFloat("RelicsRewardedAdFrequency");
    _intervalBetweenAds = remote.GetFloat("IntervalBetweenAds");
    _maxAdsInADay = remote.GetInt("MaxAdsInADay");
    _cashRewardPlanetValuePercentage = remote.GetFloat("CashRewardPlanetValuePercentage");
    _rewardReductionPercentage = remote.GetFloat("RewardReductionPercentage");
    _minRelicsReward = remote.GetInt("MinRelicsReward");
    _maxRelicsReward = remote.GetInt("MaxRelicsReward");
    _minCashReward = remote.GetFloat("MinCashReward");
    _rewardReductionAdLimit = remote.GetInt("RewardReductionAdLimit");
}

void GameConfig::ApplyCratesValues(const engine::RemoteConfig& remote)
{
    for (Crates::CrateData* crate : _crates.Items())
    {
        if (crate != nullptr)
        {
            crate->ApplyRemoteConfigValues(remote);
        }
    }
}

void GameConfig::ApplyStoreValues(const engine::RemoteConfig& remote)
{
    // Four product lists take remote values, each product reading its own. The science points,
    // astronaut and no-ads lists are left alone here.
    for (Store::CurrencyProductData* pack : _currencyProduct.Items())
    {
        if (pack != nullptr)
        {
            pack->ApplyRemoteConfigValues(remote);
        }
    }
    for (Store::PackageProductData* package : _packagesProduct.Items())
    {
        if (package != nullptr)
        {
            package->ApplyRemoteConfigValues(remote);
        }
    }
    for (Store::SLAstronautPackageData* package : _slAstronautProduct.Items())
    {
        if (package != nullptr)
        {
            package->ApplyRemoteConfigValues(remote);
        }
    }
    for (Store::FreeRelicsProductData* gift : _freeRelicsProduct.Items())
    {
        if (gift != nullptr)
        {
            gift->ApplyRemoteConfigValues(remote);
        }
    }
}

void GameConfig::ApplyDepositUpgradeFactors(const engine::RemoteConfig& remote)
{
    // Four separate families, each sized by its own keys, so their lengths can differ and an index
    // valid in one need not be valid in another.
    _upgradeCostFactors = FloatFamily(remote, "DepositsUpgradeCostFactors");
    _mineRateFactors = FloatFamily(remote, "MineRateFactors");
    _shipSpeedFactors = FloatFamily(remote, "ShipSpeedFactors");
    _shipCargoFactors = FloatFamily(remote, "ShipCargoFactors");
}

void GameConfig::ApplyAstronautValues(const engine::RemoteConfig& remote)
{
    for (Astronauts::AstronautData* astronaut : _astronauts.Items())
    {
        if (astronaut != nullptr)
        {
            astronaut->ApplyRemoteConfigValues(remote);
        }
    }
}

void GameConfig::ApplyDepositValues(const engine::RemoteConfig& remote)
{
    for (DepositData* deposit : _deposits.Items())
    {
        if (deposit != nullptr)
        {
            // The deposit's name is part of the key, so renaming a deposit in the data also
            // requires renaming its remote keys. A key that is missing reads 0 and overwrites the
            // asset's number with it. DepositDataCheck lists such keys.
            deposit->UpdateCost(remote.GetFloat("DepositCost" + deposit->Name()));
            deposit->UpdateBaseMineRate(remote.GetFloat("BaseMineRate" + deposit->Name()));
        }
    }
}

void GameConfig::ApplyAlternateMenuValues(const engine::RemoteConfig& remote)
{
    _enableAlternateResourcesMenu = Switch(remote, "AlternateResourcesMenuAndroid");
    // This switch is driven by the key named after research, not buildings, so searching for the
    // field's name will not lead to the key.
    _enableBuildingsMenu = Switch(remote, "AlternateResearchMenuAndroid");
    _enableAlternateDespositMenu = Switch(remote, "AlternateDepositMenuAndroid");
}

void GameConfig::ApplyOreMultipliers(const State::GameState& state)
{
    for (OreData* ore : Ores())
    {
        if (ore != nullptr)
        {
            // Assigned rather than multiplied, so repeated calls do not pile up and the state's
            // current factor simply replaces the last one.
            ore->ValueX = state.OreValue;
        }
    }
}

namespace
{
void StampRecipes(const std::vector<RecipeData*>& recipes, float time, float value, float twice, float quantity)
{
    for (RecipeData* recipe : recipes)
    {
        if (recipe == nullptr)
        {
            continue;
        }
        // Like the ore factor these are overwritten, so stamping twice with the same state changes
        // nothing. The quantity factor goes on each ingredient row, the other three on the recipe
        // itself.
        recipe->TimeX = time;
        recipe->ValueX = value;
        recipe->DoubleX = twice;
        for (IngredientQuantityData& row : recipe->Ingredients())
        {
            row.QuantityX = quantity;
        }
    }
}
} // namespace

void GameConfig::ApplyAlloyMultipliers(const State::GameState& state)
{
    // Without a ship the neutral factor 1 leaves the smelter time as it is. With one the two
    // multiply: a SmelterTime of 0.1 and a ship factor of 0.5 stamp 0.05 on every alloy.
    float smeltTime = state.Ship != nullptr ? state.Ship->SmeltTime() : 1.0f;
    StampRecipes(Alloys(), state.SmelterTime * smeltTime, state.AlloyValue, state.SmelterDouble, state.SmelterQuantity);
}

void GameConfig::ApplyItemsMultipliers(const State::GameState& state)
{
    float craftTime = state.Ship != nullptr ? state.Ship->CraftTime() : 1.0f;
    // The same scheme as for alloys, with the crafter's factors and the ship's craft time. The
    // recipes keep a copy, so a later change to the state or the ship shows only after another
    // call.
    StampRecipes(Items(), state.CrafterTime * craftTime, state.ItemsValue, state.CrafterDouble, state.CrafterQuantity);
}

bool GameConfig::IsARateUsRank(int currentRank) const
{
    return IsARateUsRank(currentRank, RemoteDefaults::EnsureInstalled(Corvane::Services::ServiceLocator::Instance()));
}

bool GameConfig::IsARateUsRank(int currentRank, const engine::RemoteConfig& remote) const
{
    for (const std::string& key : remote.GetKeysByPrefix("RateUsRank"))
    {
        // The rank is the key's value, not the number in its name: a key "RateUsRank0" holding 7
        // matches rank 7. The keys therefore need no order and may have gaps.
        if (remote.GetInt(key) == currentRank)
        {
            return true;
        }
    }
    return false;
}

PlanetData* GameConfig::PlanetAt(int planet) const
{
    const std::vector<PlanetData*>& planets = Planets();
    // Also guards the remainder below, which would divide by zero with no planets.
    if (planets.empty())
    {
        return nullptr;
    }
    int count = static_cast<int>(planets.size());
    int index = planet % count;
    // Planet numbers wrap round the list. C++ keeps the sign of the dividend in a remainder, so a
    // negative one needs the count added: with five planets, 7 gives index 2, and -1 gives -1 + 5
    // = 4.
    return planets[static_cast<size_t>(index < 0 ? index + count : index)];
}

const Production::ProductionUpgradeConfig* GameConfig::SmelterUpgradeAt(int level) const
{
    return Clamped(_smelterUpgradeConfig, level);
}

const Production::ProductionUpgradeConfig* GameConfig::CrafterUpgradeAt(int level) const
{
    return Clamped(_crafterUpgradeConfig, level);
}

void GameConfig::Read(const engine::FieldReader& in)
{
    // Falls back to the value already held, unlike most fields below, which fall back to a fixed
    // default. Reading a second asset into the same object would therefore keep the earlier amount
    // if the field is absent.
    _startSoftCurrency = in.Optional<int>("_startSoftCurrency", _startSoftCurrency);
    _smeltingPrices = in.Optional<std::vector<float>>("_smeltingPrices", {});
    _craftingPrices = in.Optional<std::vector<float>>("_craftingPrices", {});
    _missions.Read(in, "_missions");
    _ships.Read(in, "_ships");
    _planets.Read(in, "_planets");
    _deposits.Read(in, "_deposits");
    _ores.Read(in, "_ores");
    _alloys.Read(in, "_alloys");
    _items.Read(in, "_items");
    _research.Read(in, "_research");
    _boosts.Read(in, "_boosts");
    _astronauts.Read(in, "_astronauts");
    _crates.Read(in, "_crates");
    _dailyRewards.Read(in, "_dailyRewards");
    _tutorialData.Read(in, "_tutorialData");
    _packagesProduct.Read(in, "_packagesProduct");
    _currencyProduct.Read(in, "_currencyProduct");
    _freeRelicsProduct.Read(in, "_freeRelicsProduct");
    _sciencePointsProduct.Read(in, "_sciencePointsProduct");
    _astronautProduct.Read(in, "_astronautProduct");
    _slAstronautProduct.Read(in, "_slAstronautProduct");
    _noAdsProduct.Read(in, "_noAdsProduct");
    ReadOffer(in, "_packageConfig", _packageConfig);
    ReadOffer(in, "_currencyConfig", _currencyConfig);
    ReadOffer(in, "_freeRelicsConfig", _freeRelicsConfig);
    ReadOffer(in, "_sciencePointsConfig", _sciencePointsConfig);
    ReadOffer(in, "_astronautConfig", _astronautConfig);
    ReadOffer(in, "_slAstronautConfig", _slAstronautConfig);
    _enableDebugMenu = in.Optional<bool>("_enableDebugMenu", false);
    // Off unless the asset turns it on, so a development build plays with the asset's numbers by
    // default.
    _useRemoteConfigValues = in.Optional<bool>("_useRemoteConfigValues", false);
    _enableBuildingsMenu = in.Optional<bool>("_enableBuildingsMenu", false);
    _enableAlternateResourcesMenu = in.Optional<bool>("_enableAlternateResourcesMenu", false);
    _enableAlternateDespositMenu = in.Optional<bool>("_enableAlternateDespositMenu", false);
    _miner = in.Optional<std::string>("_miner", {});
    _minerOffsetFromDeposit = Fields::Vector3(in, "_minerOffsetFromDeposit");
    _smelterModels = in.Optional<std::vector<std::string>>("_smelterModels", {});
    _smelterPosition = Fields::Vector3(in, "_smelterPosition");
    _crafterModels = in.Optional<std::vector<std::string>>("_crafterModels", {});
    _crafterPosition = Fields::Vector3(in, "_crafterPosition");
    _constructorRecycler = in.Optional<std::string>("_constructorRecycler", {});
    _constructorRecyclerPosition = Fields::Vector3(in, "_constructorRecyclerPosition");
    _refineryRecycler = in.Optional<std::string>("_refineryRecycler", {});
    _refineryRecyclerPosition = Fields::Vector3(in, "_refineryRecyclerPosition");
    _refineryPackager = in.Optional<std::string>("_refineryPackager", {});
    _refineryPackagerPosition = Fields::Vector3(in, "_refineryPackagerPosition");
    _industrialVacuumSealer = in.Optional<std::string>("_industrialVacuumSealer", {});
    _industrialVacuumSealerPosition = Fields::Vector3(in, "_industrialVacuumSealerPosition");
    _radarTowers = in.Optional<std::vector<std::string>>("_radarTowers", {});
    _radarTowerPosition = Fields::Vector3List(in, "_radarTowerPosition");
    // The two lists are matched by index, so a differing length is reported against the position
    // field. Leaving out both passes, provided the absent position list reads as empty.
    if (_radarTowerPosition.size() != _radarTowers.size())
    {
        in.Fail("_radarTowerPosition", "must have one position per entry of '_radarTowers'");
    }
    _ship = in.Optional<std::string>("_ship", {});
    _shipPosition = Fields::Vector3(in, "_shipPosition");
    _depositPrice = in.Optional<std::string>("_depositPrice", {});
    _depositPriceOffsetFromDeposit = Fields::Vector3(in, "_depositPriceOffsetFromDeposit");
    _depositCircle = in.Optional<std::string>("_depositCircle", {});
    _selectedBuildingCircle = in.Optional<std::string>("_selectedBuildingCircle", {});
    _debugMenuPosition = Fields::Vector3(in, "_debugMenuPosition");
    _deployedAstronaut = in.Optional<std::string>("_deployedAstronaut", {});
    // Each list entry is handed to the row's own Read, so the row type decides which fields it
    // has.
    in.OptionalList("_astronautUpgradeConfig", _astronautUpgradeConfig,
                    [](Astronauts::AstronautUpgradeConfig& row, const engine::FieldReader& item) { row.Read(item); });
    shipRadius = in.Optional<float>("shipRadius", 0.0f);
    _depositRadius = in.Optional<float>("_depositRadius", 0.0f);
    _minerRadius = in.Optional<float>("_minerRadius", 0.0f);
    _crafterRadius = in.Optional<float>("_crafterRadius", 0.0f);
    _smelterRadius = in.Optional<float>("_smelterRadius", 0.0f);
    _priceObjectRadius = in.Optional<float>("_priceObjectRadius", 0.0f);
    _debugMenuRadius = in.Optional<float>("_debugMenuRadius", 0.0f);
    _distanceScale = in.Optional<float>("_distanceScale", 1.3f);
    in.OptionalRef("_outOfPowerNotification", _outOfPowerNotification);
    in.OptionalRef("_sevenDaysAwayNotification", _sevenDaysAwayNotification);
    _holdTimeout = in.Optional<float>("_holdTimeout", 1.5f);
    defaultMenuOpenAnimation = ReadCurve(in, "defaultMenuOpenAnimation");
    defaultCloseMenuAnimation = ReadCurve(in, "defaultCloseMenuAnimation");
    _softCurrencyImage = in.Optional<std::string>("_softCurrencyImage", {});
    _hardCurrencyImage = in.Optional<std::string>("_hardCurrencyImage", {});
    _crateImages = in.Optional<std::vector<std::string>>("_crateImages", {});
    _floatingInfoElement = in.Optional<std::string>("_floatingInfoElement", {});
    _floatingInfoUpMovement = ReadCurve(in, "_floatingInfoUpMovement");
    _floatingInfoHide = ReadCurve(in, "_floatingInfoHide");
    _defaultFloatingInfoElementsInstances = in.Optional<int>("_defaultFloatingInfoElementsInstances", 0);
    _maxTravelTimeToHideFloatingInfo = in.Optional<float>("_maxTravelTimeToHideFloatingInfo", 0.0f);
    _spaceBetweenFloatingInfoElements = in.Optional<float>("_spaceBetweenFloatingInfoElements", 0.0f);
    // From here to the ad limit the numbers are starting values: all but the crate ad interval are
    // overwritten once remote values are applied.
    _relicsRewardedAdFrequency = in.Optional<float>("_relicsRewardedAdFrequency", 0.5f);
    _intervalBetweenAds = in.Optional<float>("_intervalBetweenAds", 120.0f);
    _intervalBetweenCrateAds = in.Optional<float>("_intervalBetweenCrateAds", 3600.0f);
    _maxAdsInADay = in.Optional<int>("_maxAdsInADay", 5);
    _cashRewardPlanetValuePercentage = in.Optional<float>("_cashRewardPlanetValuePercentage", 0.1f);
    _rewardReductionPercentage = in.Optional<float>("_rewardReductionPercentage", 0.8f);
    _minRelicsReward = in.Optional<int>("_minRelicsReward", 10);
    _maxRelicsReward = in.Optional<int>("_maxRelicsReward", 35);
    _minCashReward = in.Optional<float>("_minCashReward", 100.0f);
    _rewardReductionAdLimit = in.Optional<int>("_rewardReductionAdLimit", 5);
    _planetChangeRank = in.Optional<int>("_planetChangeRank", 20);
    _sevenDaysAwayReward = in.Optional<int>("_sevenDaysAwayReward", 250);
    // The factor lists default to empty rather than to neutral factors, so code that indexes them
    // must check the size first.
    _upgradeCostFactors = in.Optional<std::vector<float>>("_upgradeCostFactors", {});
    _mineRateFactors = in.Optional<std::vector<float>>("_mineRateFactors", {});
    _shipSpeedFactors = in.Optional<std::vector<float>>("_shipSpeedFactors", {});
    _shipCargoFactors = in.Optional<std::vector<float>>("_shipCargoFactors", {});
    _depositPurchaseEffectTemplate = in.Optional<std::string>("_depositPurchaseEffectTemplate", {});
    // Replaced by the remote "remote_config_version" when remote values are applied, so this text
    // shows which numbers are in force only until then.
    _remoteConfigVersion = in.Optional<std::string>("_remoteConfigVersion", "1.0.0");
    _binary = in.Optional<bool>("_binary", true);
    _dataPath = in.Optional<std::string>("_dataPath", "GameState");
}
} // namespace Dravik::Data
