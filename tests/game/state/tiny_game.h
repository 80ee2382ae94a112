// A small configuration built in code: three ores, two alloys, one item, deposits over two tiers, two ships,
// three astronauts with a promotion table, the two introduction tutorials, three research nodes, three boosts, a relic
// pack and the no-ads product, plus a saved-reference serializer with the keys the state uses. Each test gets a fresh
// service registry.
#pragma once

#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/alloy_data.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/boosts/boost_data.h"
#include "game/data/deposit_data.h"
#include "game/data/item_data.h"
#include "game/data/ore_data.h"
#include "game/data/research/research_data.h"
#include "game/data/ship_data.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/free_relics_product_data.h"
#include "game/data/store/no_ads_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/science_points_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"
#include "game/data/tutorial/tutorial_data.h"
#include "game/save/index_serializer.h"

#include <vector>

namespace tiny
{
using namespace Dravik::Data;

class ResearchNode : public Research::ResearchData
{
};

// A boost definition with only the shared fields; its kind does not matter to the saved record.
class Boost : public Boosts::BoostData
{
public:
    // Assigns in the body because a constructor's initializer list can't name the fields of a base
    // class. The first value is the duration in seconds, the second the price.
    Boost(float seconds, float cost)
    {
        _time = seconds;
        _cost = cost;
    }
};

// The config and the registry hold the addresses of these members, so the object must stay where
// it was built: a copy would still point into the original. Use one at a time, because the
// registry is shared by the process and building or destroying a second game empties it for the
// first.
struct TinyGame
{
    OreData iron, gold, copper;
    AlloyData steel, bronze;
    ItemData gear;
    DepositData near0, far0, tier1;
    ShipData first, second;
    Astronauts::CommonAstronaut miner, pilot, hauler;
    ::TutorialData intro, secondIntro;
    ResearchNode root, explorer1, explorer2;
    // The durations of one minute, one hour and zero give the boost tests a timer that can be
    // running and one that is over from the start.
    Boost minute{60.0f, 10.0f}, hour{3600.0f, 25.0f}, instant{0.0f, 5.0f};
    Store::CurrencyProductData relics;
    Store::NoAdsData noAds;
    GameConfig config;
    Serializer::IndexSerializer serializer;

    // Passing false leaves out both the serializer and the config, not just the serializer; the
    // config is filled either way and can be used directly.
    explicit TinyGame(bool registerSerializer = true)
    {
        // Each game starts from an empty registry, so nothing registered by an earlier test is
        // found by accident.
        Corvane::Services::ServiceLocator::Reset();
        iron.UpdateValue(2.0f);
        gold.UpdateValue(10.0f);
        copper.UpdateValue(4.0f);
        steel.UpdateRefineTime(3.0f);
        steel.UpdateSellPrice(20.0f);
        steel.SetIngredients({IngredientQuantityData(&iron, 2)});
        bronze.UpdateRefineTime(5.0f);
        bronze.UpdateSellPrice(30.0f);
        gear.UpdateRefineTime(7.0f);
        gear.UpdateSellPrice(50.0f);
        near0.Set(0, {OreYieldData(&iron, 1.0f)}, 20.0f, 3.0f);
        // The yields are shares that add up to 1, here half iron and half gold.
        far0.Set(0, {OreYieldData(&iron, 0.5f), OreYieldData(&gold, 0.5f)}, 40.0f, 3.0f);
        tier1.Set(1, {OreYieldData(&copper, 1.0f)}, 60.0f, 3.0f);
        first.Set(1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        // Five different numbers, against all ones for the first ship, so a test that reads the
        // wrong stat gets a wrong result.
        second.Set(2.0f, 1.5f, 3.0f, 0.5f, 0.25f);
        // Each astronaut has a single trait with its own kind and strength, so an effect can be
        // traced back to one of them.
        miner.SetTraits({Astronauts::TraitData(Astronauts::Trait::MiningRate, 2.0f)});
        pilot.SetTraits({Astronauts::TraitData(Astronauts::Trait::ShipSpeed, 3.0f)});
        hauler.SetTraits({Astronauts::TraitData(Astronauts::Trait::CargoSize, 4.0f)});
        // Runs after the traits are set and before the config receives the astronauts.
        for (Astronauts::AstronautData* a : Astronauts())
        {
            a->UpdateAstronautData();
        }
        // The order in these lists fixes the saved references, which count from one: iron is
        // OID#1, gold OID#2 and copper OID#3. Add new entries at the end, or references written
        // earlier point to something else.
        config.SetOres({&iron, &gold, &copper});
        config.SetAlloys({&steel, &bronze});
        config.SetItems({&gear});
        config.SetDeposits({&near0, &far0, &tier1});
        config.SetShips({&first, &second});
        config.SetAstronauts(Astronauts());
        config.SetTutorialData({&intro, &secondIntro});
        config.SetResearch({&root, &explorer1, &explorer2});
        // The boost save fixture relies on this order: its three records are expected to load as
        // minute, hour and instant.
        config.SetBoosts({&minute, &hour, &instant});
        config.SetCurrencyProduct({&relics});
        config.SetNoAdsProduct({&noAds});
        // Multiplier of level L at entry L-1; the cards for L+1 at entry L.
        config.SetAstronautUpgradeConfig({{1, 0, 0}, {2, 3, 0}, {4, 5, 0}});
        // A value other than 1 lets a test tell a scaled distance from an unscaled one.
        config.SetDistanceScale(2.0f);
        if (registerSerializer)
        {
            // Comes after the lists are set, since the keys are registered with what the config
            // returns at this point.
            RegisterKeys(serializer);
            // Registered under the interface, the type by which the registry is asked for a
            // serializer, and not under the concrete class.
            Registry().RegisterInstance<Serializer::ISerializer>(static_cast<Serializer::ISerializer*>(&serializer));
            Registry().RegisterInstance<GameConfig>(&config);
        }
    }
    // Lets the registry drop its pointers before the config and the serializer are destroyed.
    ~TinyGame() { Corvane::Services::ServiceLocator::Reset(); }

    // Returns a new list of pointers to this object's members. The method shares its name with a
    // namespace, but a name before :: is never looked up as a function, so both can be used side
    // by side.
    std::vector<Astronauts::AstronautData*> Astronauts() { return {&miner, &pilot, &hauler}; }

    // Takes the serializer as a parameter, so a test can give the same keys to one of its own.
    void RegisterKeys(Serializer::IndexSerializer& s)
    {
        s.Register<ShipData>("SID", config.Ships());
        s.Register<DepositData>("DID", config.Deposits());
        s.Register<OreData>("OID", config.Ores());
        // Alloys and items are both registered as recipes, so only the key tells them apart: steel
        // is AID#1 and gear is IID#1.
        s.Register<RecipeData>("AID", config.Alloys());
        s.Register<RecipeData>("IID", config.Items());
        s.Register<Research::ResearchData>("RID", config.Research());
        s.Register<Boosts::BoostData>("BID", config.Boosts());
        s.Register<::TutorialData>("TID", config.TutorialData());
        s.Register<Astronauts::AstronautData>("ASID", config.Astronauts());
        s.Register<Store::CurrencyProductData>("CPID", config.CurrencyProduct());
        // This list and the four product lists after it, up to the no-ads one, are not filled by
        // the constructor, so their keys are known but have no products behind them.
        s.Register<Store::PackageProductData>("PPID", config.PackagesProduct());
        s.Register<Store::FreeRelicsProductData>("FRPID", config.FreeRelicsProduct());
        s.Register<Store::SciencePointsProductData>("SPPID", config.SciencePointsProduct());
        s.Register<Store::AstronautProductData>("APID", config.AstronautProduct());
        s.Register<Store::SLAstronautPackageData>("SLAPID", config.SLAstronautProduct());
        s.Register<Store::NoAdsData>("NADID", config.NoAdsProduct());
    }

    static Corvane::Services::ServiceLocator& Registry() { return Corvane::Services::ServiceLocator::Instance(); }
};
} // namespace tiny
