// A small world for research built in code: ores and an alloy with chosen values, deposits of chosen tiers,
// planets, the registered state, hubs, scheduler and serializer, and recording fakes of the screens.
#pragma once

#include "engine/assets/field_reader.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/main_thread.h"
#include "game/data/alloy_data.h"
#include "game/data/deposit_data.h"
#include "game/data/ore_data.h"
#include "game/data/planet_data.h"
#include "game/fixtures/small_world.h"
#include "game/research/i_research_screens.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"

#include <memory>
#include <string>
#include <vector>

namespace research_test
{
using Json = nlohmann::ordered_json;

// Screens and analytics write into one list, so a test can check the order of calls across both
// interfaces.
struct FakeScreens : Dravik::Data::Research::IResearchScreens, Dravik::Data::Research::IResearchAnalytics
{
    std::vector<std::string> calls;
    void ShowPlanetaryPopup(Dravik::Data::Research::Planetary&) override { calls.push_back("ShowPlanetaryPopup"); }
    void RePopulateSlots() override { calls.push_back("RePopulateSlots"); }
    void UpdateQuests() override { calls.push_back("UpdateQuests"); }
    void ReInitCrates() override { calls.push_back("ReInitCrates"); }
    void CloseOpenMenus() override { calls.push_back("CloseOpenMenus"); }
    void LogPlayerPlanet(int planet) override { calls.push_back("LogPlayerPlanet " + std::to_string(planet)); }
    void LogEarnHC(const char* type, float amount) override
    {
        // The cast to int drops the fraction, so 500.0f is recorded as "500" and not as
        // "500.000000".
        calls.push_back(std::string("LogEarnHC ") + type + " " + std::to_string(static_cast<int>(amount)));
    }
};

// Adds alloys, deposits, planets and a research tree to the shared small world, which supplies the
// state, services and ores. The lists own their assets through unique_ptr, so pointers returned by
// the Add methods stay valid as the lists grow.
struct ResearchWorld : small_world_test::SmallWorld<ResearchWorld>
{
    FakeScreens screens;
    std::vector<std::unique_ptr<Dravik::Data::AlloyData>> alloys;
    std::vector<std::unique_ptr<Dravik::Data::DepositData>> deposits;
    std::vector<std::unique_ptr<Dravik::Data::PlanetData>> planets;
    std::vector<Dravik::Data::Research::ResearchData*> tree;

    // `fields`: configuration fields as JSON (start soft currency, planet-change rank, ...).
    explicit ResearchWorld(const char* fields = "{}")
        : SmallWorld({{"_mineRateFactors", {1.0, 0.0}},
                      {"_shipSpeedFactors", {1.0, 0.0, 0.0}},
                      {"_shipCargoFactors", {10.0, 0.0, 0.0}},
                      {"_upgradeCostFactors", {2.0, 3.0}}},
                     fields, "research fixture", 7)
    {
        // One object is registered under both interfaces, and each cast selects the matching base.
        // The services then point into this world, so it must stay in place while they are in use.
        services->RegisterInstance<Dravik::Data::Research::IResearchScreens>(
            static_cast<Dravik::Data::Research::IResearchScreens*>(&screens));
        services->RegisterInstance<Dravik::Data::Research::IResearchAnalytics>(
            static_cast<Dravik::Data::Research::IResearchAnalytics*>(&screens));
    }

    Dravik::Data::AlloyData* AddAlloy(float value)
    {
        alloys.push_back(std::make_unique<Dravik::Data::AlloyData>());
        alloys.back()->UpdateSellPrice(value);
        // The size is read after the new alloy was added, so the numbering starts at "Alloy 1".
        alloys.back()->SetDisplay("Alloy " + std::to_string(alloys.size()));
        Publish();
        return alloys.back().get();
    }

    // The deposit yields a single ore and has a base mine rate of 1.
    Dravik::Data::DepositData* AddDeposit(int tier, Dravik::Data::OreData* ore)
    {
        deposits.push_back(std::make_unique<Dravik::Data::DepositData>());
        deposits.back()->Set(tier, {Dravik::Data::OreYieldData(ore, 1.0f)}, 10.0f);
        deposits.back()->UpdateBaseMineRate(1.0f);
        Publish();
        return deposits.back().get();
    }

    // Planets are numbered by the order of these calls, starting at 0. The values go in through
    // the asset's own Read, as JSON fields.
    void AddPlanet(int relics, int multiplier)
    {
        Json json = {{"_name", "Planet"}, {"_relics", relics}, {"_resourcesMultiplier", multiplier}};
        planets.push_back(std::make_unique<Dravik::Data::PlanetData>());
        planets.back()->Read(engine::FieldReader(json, "planet"));
        Publish();
    }

    // Nodes are owned by the test; the configuration lists them in this order.
    void SetTree(std::vector<Dravik::Data::Research::ResearchData*> nodes)
    {
        // The list is kept as a member because Publish hands over all lists again whenever
        // something is added.
        tree = std::move(nodes);
        Publish();
    }

    // Runs after each change made here, so the configuration and the serializer know the new asset
    // at once. Tests can therefore add assets in any order.
    void Publish()
    {
        auto raw = [](auto& owned)
        {
            // Works out the asset type from the list: without its reference the list is a vector,
            // value_type is its unique_ptr and element_type is the asset.
            std::vector<typename std::remove_reference_t<decltype(owned)>::value_type::element_type*> out;
            for (auto& item : owned)
            {
                out.push_back(item.get());
            }
            return out;
        };
        config.SetOres(raw(ores));
        config.SetAlloys(raw(alloys));
        config.SetDeposits(raw(deposits));
        config.SetPlanets(raw(planets));
        config.SetResearch(tree);
        // The serializer is given the lists held by the configuration, so these calls have to
        // follow the setters above.
        serializer.Register<Dravik::Data::OreData>("OID", config.Ores());
        serializer.Register<Dravik::Data::RecipeData>("AID", config.Alloys());
        serializer.Register<Dravik::Data::DepositData>("DID", config.Deposits());
        serializer.Register<Dravik::Data::Research::ResearchData>("RID", config.Research());
    }

    // Moves the world on by one frame of the given length.
    void Step(double seconds)
    {
        // Time is kept in units of which 10,000,000 make a second, so 0.5 becomes 5,000,000. It is
        // set before the update so that routines run in this step see the new length.
        state.DeltaTime = static_cast<std::int64_t>(seconds * 10'000'000.0);
        scheduler.Update();
    }
};
} // namespace research_test
