// The central configuration: every definition list, the world view's templates and places, the tap radii, the ad,
// reward and offer tunables, the upgrade tables, the notifications and the save settings. Almost every tunable is
// overwritten from the remote configuration at each start of the game scene (ApplyRemoteConfigValues).
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "engine/math/animation_curve.h"
#include "game/data/alloy_data.h"
#include "game/data/asset_list.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/data/astronauts/astronaut_upgrade_config.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/crates/crate_data.h"
#include "game/data/daily_rewards/daily_reward_data.h"
#include "game/data/deposit_data.h"
#include "game/data/item_data.h"
#include "game/data/missions/mission_data.h"
#include "game/data/notifications/notification_data.h"
#include "game/data/ore_data.h"
#include "game/data/planet_data.h"
#include "game/data/production/production_upgrade_config.h"
#include "game/data/research/research_data.h"
#include "game/data/ship_data.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/free_relics_product_data.h"
#include "game/data/store/no_ads_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/science_points_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"
#include "game/data/store/offer_config.h"
#include "game/data/tutorial/tutorial_data.h"

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine
{
// Only references to this service appear below, so a forward declaration is enough and users of
// the header are spared its includes. A source file that calls into it has to include the real
// header.
class RemoteConfig;
} // namespace engine

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Data
{
// Three writers fill one set of members: Read for asset fields, the Set functions for data built
// in code, and ApplyRemoteConfigValues for remote values. Whichever writes a member last wins, so
// their order matters. Getters mostly return references to the members, so a reference or iterator
// into a list should not be kept across a later write. The lists hold pointers to non-const
// definitions, so even a const GameConfig lets a caller change the shared definitions.
class GameConfig : public engine::Asset
{
public:
    using AstronautUpgradeConfigs = std::vector<Astronauts::AstronautUpgradeConfig>;
    using ProductionUpgradeConfigs = std::vector<Production::ProductionUpgradeConfig>;

    // ---- remote application ----

    // Reads the registered engine::RemoteConfig (registering an in-memory one when there is none), installs the
    // compiled-in defaults into it first so that no read ever meets an empty table, then applies the values. In a
    // development build with UseRemoteConfigValues off the asset keeps its own values. Either way the
    // remote-configuration client is told (IRemoteDataApplied) once it is registered.
    void ApplyRemoteConfigValues();
    // The same against a given service and build kind (tests, tools); installs nothing.
    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote, bool developmentBuild);

    // Stamp the state's multipliers into the shared definitions; assignments, so applying twice changes nothing.
    void ApplyOreMultipliers(const State::GameState& state);
    void ApplyAlloyMultipliers(const State::GameState& state);
    void ApplyItemsMultipliers(const State::GameState& state);

    // Whether the rank equals the value of any "RateUsRank" key.
    bool IsARateUsRank(int currentRank) const;
    // Takes the service as a parameter, so the answer can be checked against a table made for the
    // purpose. With the built-in defaults the keys RateUsRank0 to RateUsRank2 hold 4, 7 and 11, so
    // rank 7 gives true and rank 8 gives false.
    bool IsARateUsRank(int currentRank, const engine::RemoteConfig& remote) const;

    // ---- economy ----
    int StartSoftCurrency() const { return _startSoftCurrency; }
    // The prices are floats, which keep about seven significant digits. The largest built-in
    // smelting price, 5e18, fits the range, but sums and comparisons at that size are approximate.
    const std::vector<float>& Smelting() const { return _smeltingPrices; }
    const std::vector<float>& Crafting() const { return _craftingPrices; }

    // ---- definition lists ----
    const std::vector<Missions::MissionData*>& Missions() const { return _missions.Items(); }
    const std::vector<ShipData*>& Ships() const { return _ships.Items(); }
    const std::vector<PlanetData*>& Planets() const { return _planets.Items(); }
    const std::vector<DepositData*>& Deposits() const { return _deposits.Items(); }
    const std::vector<OreData*>& Ores() const { return _ores.Items(); }
    // Alloys and AlloyList read the same AssetList, once as RecipeData and once as AlloyData. Both
    // are needed because a vector of AlloyData pointers cannot be passed as a vector of RecipeData
    // pointers, even though the single pointers convert. Code that treats alloys and items alike
    // takes this one.
    const std::vector<RecipeData*>& Alloys() const { return _alloys.Viewed(); }
    const std::vector<AlloyData*>& AlloyList() const { return _alloys.Items(); }
    const std::vector<RecipeData*>& Items() const { return _items.Viewed(); }
    const std::vector<ItemData*>& ItemList() const { return _items.Items(); }
    // The method shares its name with the Research namespace. That works because a name in front
    // of :: is looked up among namespaces and types, so functions are ignored there. The same
    // holds for Boosts, Astronauts, Crates and DailyRewards.
    const std::vector<Research::ResearchData*>& Research() const { return _research.Items(); }
    const std::vector<Boosts::BoostData*>& Boosts() const { return _boosts.Items(); }
    const std::vector<Astronauts::AstronautData*>& Astronauts() const { return _astronauts.Items(); }
    const std::vector<Crates::CrateData*>& Crates() const { return _crates.Items(); }
    const std::vector<DailyRewards::DailyRewardData*>& DailyRewards() const { return _dailyRewards.Items(); }
    // The leading :: is required. The type lives in the global namespace and this method has the
    // same name, so a plain TutorialData inside the class could find the method instead of the
    // type.
    const std::vector<::TutorialData*>& TutorialData() const { return _tutorialData.Items(); }
    const std::vector<Store::PackageProductData*>& PackagesProduct() const { return _packagesProduct.Items(); }
    const std::vector<Store::CurrencyProductData*>& CurrencyProduct() const { return _currencyProduct.Items(); }
    const std::vector<Store::FreeRelicsProductData*>& FreeRelicsProduct() const { return _freeRelicsProduct.Items(); }
    const std::vector<Store::SciencePointsProductData*>& SciencePointsProduct() const
    {
        return _sciencePointsProduct.Items();
    }
    const std::vector<Store::AstronautProductData*>& AstronautProduct() const { return _astronautProduct.Items(); }
    const std::vector<Store::SLAstronautPackageData*>& SLAstronautProduct() const
    {
        return _slAstronautProduct.Items();
    }
    const std::vector<Store::NoAdsData*>& NoAdsProduct() const { return _noAdsProduct.Items(); }

    // Planet number p uses entry p modulo the list's length (negative p counts from the end); null without planets.
    PlanetData* PlanetAt(int planet) const;

    // ---- offer timings ----
    const Store::SpecialOfferConfig& PackageConfig() const { return _packageConfig; }
    const Store::SpecialOfferConfig& CurrencyConfig() const { return _currencyConfig; }
    const Store::SpecialOfferConfig& FreeRelicsConfig() const { return _freeRelicsConfig; }
    const Store::SpecialOfferConfig& SciencePointsConfig() const { return _sciencePointsConfig; }
    const Store::SpecialOfferConfig& AstronautConfig() const { return _astronautConfig; }
    const Store::SpecialOfferConfig& SLAstronautConfig() const { return _slAstronautConfig; }

    // ---- switches ----
    bool EnableDebugMenu() const { return _enableDebugMenu; }
    bool UseRemoteConfigValues() const { return _useRemoteConfigValues; }
    bool EnableBuildingsMenu() const { return _enableBuildingsMenu; }
    bool EnableAlternateResourcesMenu() const { return _enableAlternateResourcesMenu; }
    bool EnableAlternateDepositMenu() const { return _enableAlternateDespositMenu; }

    // ---- world view: templates are prefab ids, positions world units ----
    const std::string& Miner() const { return _miner; }
    // Offsets are relative to a deposit, so one value serves all of them, whereas SmelterPosition
    // and its neighbours are single fixed places.
    const glm::vec3& MinerOffsetFromDeposit() const { return _minerOffsetFromDeposit; }
    const std::vector<std::string>& SmelterModels() const { return _smelterModels; }
    const glm::vec3& SmelterPosition() const { return _smelterPosition; }
    const std::vector<std::string>& CrafterModels() const { return _crafterModels; }
    const glm::vec3& CrafterPosition() const { return _crafterPosition; }
    const std::string& ConstructorRecycler() const { return _constructorRecycler; }
    const glm::vec3& ConstructorRecyclerPosition() const { return _constructorRecyclerPosition; }
    const std::string& RefineryRecycler() const { return _refineryRecycler; }
    const glm::vec3& RefineryRecyclerPosition() const { return _refineryRecyclerPosition; }
    const std::string& RefineryPackager() const { return _refineryPackager; }
    const glm::vec3& RefineryPackagerPosition() const { return _refineryPackagerPosition; }
    const std::string& IndustrialVacuumSealer() const { return _industrialVacuumSealer; }
    const glm::vec3& IndustrialVacuumSealerPosition() const { return _industrialVacuumSealerPosition; }
    const std::vector<std::string>& RadarTowers() const { return _radarTowers; }
    // Runs parallel to RadarTowers, but the two are separate lists and nothing in this class makes
    // their lengths agree. Code that pairs tower i with position i has to stay within the shorter
    // one.
    const std::vector<glm::vec3>& RadarTowerPositions() const { return _radarTowerPosition; }
    const std::string& Ship() const { return _ship; }
    const glm::vec3& ShipPosition() const { return _shipPosition; }
    const std::string& DepositPrice() const { return _depositPrice; }
    const glm::vec3& DepositPriceOffsetFromDeposit() const { return _depositPriceOffsetFromDeposit; }
    const std::string& DepositCircle() const { return _depositCircle; }
    const std::string& SelectedBuildingCircle() const { return _selectedBuildingCircle; }
    const glm::vec3& DebugMenuPosition() const { return _debugMenuPosition; }
    const std::string& DeployedAstronaut() const { return _deployedAstronaut; }
    const AstronautUpgradeConfigs& AstronautUpgradeConfig() const { return _astronautUpgradeConfig; }

    // ---- tap radii ----
    float ShipRadius() const { return shipRadius; }
    float DepositRadius() const { return _depositRadius; }
    float MinerRadius() const { return _minerRadius; }
    float CrafterRadius() const { return _crafterRadius; }
    float SmelterRadius() const { return _smelterRadius; }
    float PriceObjectRadius() const { return _priceObjectRadius; }
    float DebugMenuRadius() const { return _debugMenuRadius; }
    float DistanceScale() const { return _distanceScale; }

    // ---- notifications, menus, icons, floating feedback ----
    Notifications::NotificationData* OutOfPowerNotificationData() const { return _outOfPowerNotification.Get(); }
    Notifications::NotificationData* SevenDaysAwayNotification() const { return _sevenDaysAwayNotification.Get(); }
    float HoldTimeout() const { return _holdTimeout; }
    const engine::AnimationCurve& DefaultMenuOpenAnimation() const { return defaultMenuOpenAnimation; }
    const engine::AnimationCurve& DefaultCloseMenuAnimation() const { return defaultCloseMenuAnimation; }
    const std::string& SoftCurrencyImage() const { return _softCurrencyImage; }
    const std::string& HardCurrencyImage() const { return _hardCurrencyImage; }
    const std::vector<std::string>& CrateImages() const { return _crateImages; }
    const std::string& FloatingInfoElement() const { return _floatingInfoElement; }
    const engine::AnimationCurve& FloatingInfoUpMovement() const { return _floatingInfoUpMovement; }
    const engine::AnimationCurve& FloatingInfoHide() const { return _floatingInfoHide; }
    int DefaultFloatingInfoElementsInstances() const { return _defaultFloatingInfoElementsInstances; }
    float MaxTravelTimeToHideFloatingInfo() const { return _maxTravelTimeToHideFloatingInfo; }
    float SpaceBetweenFloatingInfoElements() const { return _spaceBetweenFloatingInfoElements; }

    // ---- ads and rewards ----
    float RelicsRewardedAdFrequency() const { return _relicsRewardedAdFrequency; }
    float IntervalBetweenAds() const { return _intervalBetweenAds; }
    float IntervalBetweenCrateAds() const { return _intervalBetweenCrateAds; }
    int MaxAdsInADay() const { return _maxAdsInADay; }
    float CashRewardPlanetValuePercentage() const { return _cashRewardPlanetValuePercentage; }
    float RewardReductionPercentage() const { return _rewardReductionPercentage; }
    int MinRelicsReward() const { return _minRelicsReward; }
    int MaxRelicsReward() const { return _maxRelicsReward; }
    float MinCashReward() const { return _minCashReward; }
    int RewardReductionAdLimit() const { return _rewardReductionAdLimit; }
    int PlanetChangeRank() const { return _planetChangeRank; }
    int SevenDaysAwayReward() const { return _sevenDaysAwayReward; }

    // ---- upgrade tables ----
    // Never holds an empty entry: the table is as long as the shorter of its two remote families.
    const ProductionUpgradeConfigs& SmelterUpgradeConfig() const { return _smelterUpgradeConfig; }
    // An entry joins a price and an effect with the same number. In the built-in defaults number 2
    // has price 50 and effect 0.5. If one family had six keys and the other five, the table would
    // have five entries, and the unmatched sixth would be dropped.
    const ProductionUpgradeConfigs& CrafterUpgradeConfig() const { return _crafterUpgradeConfig; }
    // The entry for a level, clamped to the table (a level past the end uses the last entry; below 0 the first);
    // null only when the table is empty.
    const Production::ProductionUpgradeConfig* SmelterUpgradeAt(int level) const;
    // With six entries, level 9 gives entry 5 and level -1 gives entry 0. The result points into
    // the table itself, so look it up again after remote values are applied instead of storing it.
    const Production::ProductionUpgradeConfig* CrafterUpgradeAt(int level) const;
    // Position carries the meaning in the four factor lists, and the lists differ in length. The
    // built-in defaults number two cost factors, 19.5 and 1.3001, and two mine rate factors, but
    // three each for ship speed and ship cargo.
    const std::vector<float>& UpgradeCostFactors() const { return _upgradeCostFactors; }
    const std::vector<float>& MineRateFactors() const { return _mineRateFactors; }
    const std::vector<float>& ShipSpeedFactors() const { return _shipSpeedFactors; }
    const std::vector<float>& ShipCargoFactors() const { return _shipCargoFactors; }
    const std::string& DepositPurchaseEffectTemplate() const { return _depositPurchaseEffectTemplate; }

    // ---- save ----
    const std::string& RemoteConfigVersion() const { return _remoteConfigVersion; }
    bool Binary() const { return _binary; }
    // "Data/" followed by the save name.
    std::string DataPath() const { return "Data/" + _dataPath; }

    // Loads the values that the asset itself carries. It belongs before ApplyRemoteConfigValues,
    // because reading afterwards would put asset values back over the remote ones.
    void Read(const engine::FieldReader& in);

    // ---- data sets built in code (tests, tools) ----
    void SetOres(std::vector<OreData*> ores) { _ores.Assign(std::move(ores)); }
    // The vector is taken by value and moved on, so a caller can hand over its own with std::move
    // and avoid a copy. Moving a vector of pointers does not duplicate the definitions, which must
    // stay alive for as long as the config hands them out. One call serves both Alloys and
    // AlloyList.
    void SetAlloys(std::vector<AlloyData*> alloys) { _alloys.Assign(std::move(alloys)); }
    void SetItems(std::vector<ItemData*> items) { _items.Assign(std::move(items)); }
    void SetDeposits(std::vector<DepositData*> deposits) { _deposits.Assign(std::move(deposits)); }
    void SetPlanets(std::vector<PlanetData*> planets) { _planets.Assign(std::move(planets)); }
    void SetShips(std::vector<ShipData*> ships) { _ships.Assign(std::move(ships)); }
    void SetAstronauts(std::vector<Astronauts::AstronautData*> astronauts)
    {
        _astronauts.Assign(std::move(astronauts));
    }
    void SetCrates(std::vector<Crates::CrateData*> crates) { _crates.Assign(std::move(crates)); }
    void SetDailyRewards(std::vector<DailyRewards::DailyRewardData*> days) { _dailyRewards.Assign(std::move(days)); }
    void SetTutorialData(std::vector<::TutorialData*> tutorials) { _tutorialData.Assign(std::move(tutorials)); }
    void SetResearch(std::vector<Research::ResearchData*> nodes) { _research.Assign(std::move(nodes)); }
    void SetBoosts(std::vector<Boosts::BoostData*> boosts) { _boosts.Assign(std::move(boosts)); }
    void SetMissions(std::vector<Missions::MissionData*> missions) { _missions.Assign(std::move(missions)); }
    void SetPackagesProduct(std::vector<Store::PackageProductData*> v) { _packagesProduct.Assign(std::move(v)); }
    void SetCurrencyProduct(std::vector<Store::CurrencyProductData*> v) { _currencyProduct.Assign(std::move(v)); }
    void SetFreeRelicsProduct(std::vector<Store::FreeRelicsProductData*> v) { _freeRelicsProduct.Assign(std::move(v)); }
    void SetSciencePointsProduct(std::vector<Store::SciencePointsProductData*> v)
    {
        _sciencePointsProduct.Assign(std::move(v));
    }
    void SetAstronautProduct(std::vector<Store::AstronautProductData*> v) { _astronautProduct.Assign(std::move(v)); }
    void SetSLAstronautProduct(std::vector<Store::SLAstronautPackageData*> v)
    {
        _slAstronautProduct.Assign(std::move(v));
    }
    void SetNoAdsProduct(std::vector<Store::NoAdsData*> v) { _noAdsProduct.Assign(std::move(v)); }
    // The timing is copied, so changing the caller's object afterwards has no effect here. Call
    // the setter again to pass on a change.
    void SetPackageConfig(const Store::SpecialOfferConfig& config) { _packageConfig = config; }
    void SetCurrencyConfig(const Store::SpecialOfferConfig& config) { _currencyConfig = config; }
    void SetFreeRelicsConfig(const Store::SpecialOfferConfig& config) { _freeRelicsConfig = config; }
    void SetAstronautConfig(const Store::SpecialOfferConfig& config) { _astronautConfig = config; }
    void SetSLAstronautConfig(const Store::SpecialOfferConfig& config) { _slAstronautConfig = config; }
    // Replaces the whole table. There is no merge with earlier entries, so the caller must supply
    // every level it wants to keep.
    void SetAstronautUpgradeConfig(AstronautUpgradeConfigs table) { _astronautUpgradeConfig = std::move(table); }
    // Matters in a development build alone, since other builds apply the remote values whatever
    // this says. Set it before ApplyRemoteConfigValues: switching it off later does not bring back
    // values that were already overwritten.
    void SetUseRemoteConfigValues(bool use) { _useRemoteConfigValues = use; }
    void SetDistanceScale(float scale) { _distanceScale = scale; }
    void SetBinary(bool binary) { _binary = binary; }
    // Takes the bare name, because DataPath puts the folder in front. "Slot" becomes "Data/Slot",
    // while "Data/Slot" would become "Data/Data/Slot".
    void SetDataPathName(std::string name) { _dataPath = std::move(name); }

private:
    // This and the following helpers handle one group of values apiece. They get the service
    // passed in and do not look it up, which is what lets the public overload for tests and tools
    // run them against any table.
    void ApplyRemoteConfigVersion(const engine::RemoteConfig& remote);
    void ApplySoftCurrency(const engine::RemoteConfig& remote);
    // In the default table these keys are numbered from 0: SmeltingPrice0 to SmeltingPrice9, ten
    // prices starting with a free first one.
    void ApplySmeltingValues(const engine::RemoteConfig& remote);
    // Numbered like the smelting prices, but the default table has nine of them, CraftingPrice0 to
    // CraftingPrice8. The two lists must not be assumed to have equal length.
    void ApplyCraftingValues(const engine::RemoteConfig& remote);
    // An offer's timing is spread over three keys that share a prefix. For CurrencyConfig the
    // defaults are FirstTriggerTime 0, IntervalBetweenOffers 259200 and AvailableTime 600. The
    // free relics offer has -1 as its AvailableTime, so the value must be read as signed.
    void ApplySpecialConfigValues(const engine::RemoteConfig& remote);
    void ApplyRewardedAdValues(const engine::RemoteConfig& remote);
    // The class has no members for crate figures. They belong to the CrateData objects in the
    // crate list, so the list has to be filled before this runs, and whoever shares those objects
    // sees the new numbers.
    void ApplyCratesValues(const engine::RemoteConfig& remote);
    void ApplyStoreValues(const engine::RemoteConfig& remote);
    // The default keys are a list name followed by an index from 0, such as ShipSpeedFactors0 to
    // ShipSpeedFactors2.
    void ApplyDepositUpgradeFactors(const engine::RemoteConfig& remote);
    // The astronaut keys count from 1, CostOfAstronaut1 to CostOfAstronaut20 in the defaults,
    // unlike the price lists, which count from 0. Mixing the two schemes shifts every value by
    // one.
    void ApplyAstronautValues(const engine::RemoteConfig& remote);
    // Deposit keys also count from 1. DepositCost1 and BaseMineRate1 describe the same deposit,
    // and the defaults run to 40.
    void ApplyDepositValues(const engine::RemoteConfig& remote);
    // The default table has separate Android and IOS keys for the same switch, with 0 for the
    // former and 1 for the latter. The members below are single flags, so the platform's choice is
    // made while applying.
    void ApplyAlternateMenuValues(const engine::RemoteConfig& remote);

    // Zero is a starting value until data arrives. The built-in remote table has 160 under
    // StartSoftCurrency.
    int _startSoftCurrency = 0;
    std::vector<float> _smeltingPrices;
    std::vector<float> _craftingPrices;
    AssetList<Missions::MissionData> _missions;
    AssetList<ShipData> _ships;
    AssetList<PlanetData> _planets;
    AssetList<DepositData> _deposits;
    AssetList<OreData> _ores;
    // The second template argument is the base type under which Viewed exposes the same assets.
    // Lists without it are used through Items alone.
    AssetList<AlloyData, RecipeData> _alloys;
    AssetList<ItemData, RecipeData> _items;
    AssetList<Research::ResearchData> _research;
    AssetList<Boosts::BoostData> _boosts;
    AssetList<Astronauts::AstronautData> _astronauts;
    AssetList<Crates::CrateData> _crates;
    AssetList<DailyRewards::DailyRewardData> _dailyRewards;
    AssetList<::TutorialData> _tutorialData;
    AssetList<Store::PackageProductData> _packagesProduct;
    AssetList<Store::CurrencyProductData> _currencyProduct;
    AssetList<Store::FreeRelicsProductData> _freeRelicsProduct;
    AssetList<Store::SciencePointsProductData> _sciencePointsProduct;
    AssetList<Store::AstronautProductData> _astronautProduct;
    AssetList<Store::SLAstronautPackageData> _slAstronautProduct;
    AssetList<Store::NoAdsData> _noAdsProduct;
    Store::SpecialOfferConfig _packageConfig;
    Store::SpecialOfferConfig _currencyConfig;
    Store::SpecialOfferConfig _freeRelicsConfig;
    Store::SpecialOfferConfig _sciencePointsConfig;
    Store::SpecialOfferConfig _astronautConfig;
    Store::SpecialOfferConfig _slAstronautConfig;
    bool _enableDebugMenu = false;
    // Starts off, so a development build keeps the asset's own numbers unless the asset or
    // SetUseRemoteConfigValues turns this on.
    bool _useRemoteConfigValues = false;
    bool _enableBuildingsMenu = false;
    bool _enableAlternateResourcesMenu = false;
    bool _enableAlternateDespositMenu = false;
    std::string _miner;
    glm::vec3 _minerOffsetFromDeposit{};
    std::vector<std::string> _smelterModels;
    glm::vec3 _smelterPosition{};
    std::vector<std::string> _crafterModels;
    glm::vec3 _crafterPosition{};
    std::string _constructorRecycler;
    glm::vec3 _constructorRecyclerPosition{};
    std::string _refineryRecycler;
    glm::vec3 _refineryRecyclerPosition{};
    std::string _refineryPackager;
    glm::vec3 _refineryPackagerPosition{};
    std::string _industrialVacuumSealer;
    glm::vec3 _industrialVacuumSealerPosition{};
    std::vector<std::string> _radarTowers;
    std::vector<glm::vec3> _radarTowerPosition;
    std::string _ship;
    glm::vec3 _shipPosition{};
    std::string _depositPrice;
    glm::vec3 _depositPriceOffsetFromDeposit{};
    std::string _depositCircle;
    std::string _selectedBuildingCircle;
    glm::vec3 _debugMenuPosition{};
    std::string _deployedAstronaut;
    AstronautUpgradeConfigs _astronautUpgradeConfig;
    float shipRadius = 0.0f;
    // The radii start at zero and have no setter, unlike _distanceScale. A config built in code
    // without Read therefore reports zero for them.
    float _depositRadius = 0.0f;
    float _minerRadius = 0.0f;
    float _crafterRadius = 0.0f;
    float _smelterRadius = 0.0f;
    float _priceObjectRadius = 0.0f;
    float _debugMenuRadius = 0.0f;
    float _distanceScale = 1.3f;
    engine::AssetRef<Notifications::NotificationData> _outOfPowerNotification;
    engine::AssetRef<Notifications::NotificationData> _sevenDaysAwayNotification;
    float _holdTimeout = 1.5f;
    engine::AnimationCurve defaultMenuOpenAnimation;
    engine::AnimationCurve defaultCloseMenuAnimation;
    std::string _softCurrencyImage;
    std::string _hardCurrencyImage;
    std::vector<std::string> _crateImages;
    std::string _floatingInfoElement;
    engine::AnimationCurve _floatingInfoUpMovement;
    engine::AnimationCurve _floatingInfoHide;
    int _defaultFloatingInfoElementsInstances = 0;
    float _maxTravelTimeToHideFloatingInfo = 0.0f;
    float _spaceBetweenFloatingInfoElements = 0.0f;
    float _relicsRewardedAdFrequency = 0.5f;
    // This starting value differs from the built-in remote default, which is 1800 under
    // IntervalBetweenAds. Which number is in force depends on whether remote values were applied,
    // so a change of the default has to consider both places.
    float _intervalBetweenAds = 120.0f;
    // The built-in default table has no key of this name, so changing IntervalBetweenAds there
    // says nothing about crate ads.
    float _intervalBetweenCrateAds = 3600.0f;
    // The next starting values, down to _rewardReductionAdLimit, equal the built-in remote
    // defaults: 5, 0.1, 0.8, 10, 35, 100 and 5. Keep them in step, so that a build without remote
    // values behaves the same.
    int _maxAdsInADay = 5;
    float _cashRewardPlanetValuePercentage = 0.1f;
    float _rewardReductionPercentage = 0.8f;
    int _minRelicsReward = 10;
    int _maxRelicsReward = 35;
    float _minCashReward = 100.0f;
    int _rewardReductionAdLimit = 5;
    // This value and _sevenDaysAwayReward have no entry in the built-in default table, so the
    // numbers here are their only compiled-in ones.
    int _planetChangeRank = 20;
    int _sevenDaysAwayReward = 250;
    // Both upgrade tables start empty, and until they are filled SmelterUpgradeAt and
    // CrafterUpgradeAt return null.
    ProductionUpgradeConfigs _smelterUpgradeConfig;
    ProductionUpgradeConfigs _crafterUpgradeConfig;
    std::vector<float> _upgradeCostFactors;
    std::vector<float> _mineRateFactors;
    std::vector<float> _shipSpeedFactors;
    std::vector<float> _shipCargoFactors;
    std::string _depositPurchaseEffectTemplate;
    std::string _remoteConfigVersion = "1.0.0";
    bool _binary = true;
    // With this starting value DataPath returns "Data/GameState". No file extension is added here.
    std::string _dataPath = "GameState";
};
} // namespace Dravik::Data
