// A small economy built in code: a configuration with chosen factor tables, ores, deposits and alloys, the
// registered state, hubs, scheduler and serializer, and a step driver in seconds of game time.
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
#include "game/fixtures/small_world.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"
#include "game/state/ticks.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace economy_test
{
struct EconomyWorld : small_world_test::SmallWorld<EconomyWorld>
{
    std::vector<std::unique_ptr<Dravik::Data::DepositData>> deposits;
    std::vector<std::unique_ptr<Dravik::Data::AlloyData>> alloys;

    // Factors default to: mine rate = base rate, ship speed 1, cargo 100, upgrade cost = cost / 2 × 3^(level-1).
    // `tables` is a JSON object of configuration fields that replace those defaults.
    explicit EconomyWorld(const char* tables = "{}")
        : SmallWorld({{"_mineRateFactors", {0.0, 0.0}},
                      {"_shipSpeedFactors", {1.0, 0.0, 0.0}},
                      {"_shipCargoFactors", {100.0, 0.0, 0.0}},
                      {"_upgradeCostFactors", {2.0, 3.0}}},
                     tables, "economy fixture", 42)
    {
    }

    Dravik::Data::DepositData* AddDeposit(float cost, float baseRate, float distance,
                                          std::vector<std::pair<Dravik::Data::OreData*, float>> yields)
    {
        std::vector<Dravik::Data::OreYieldData> rows;
        for (auto& [ore, yield] : yields)
        {
            rows.emplace_back(ore, yield);
        }
        deposits.push_back(std::make_unique<Dravik::Data::DepositData>());
        deposits.back()->Set(0, std::move(rows), distance);
        deposits.back()->UpdateCost(cost);
        deposits.back()->UpdateBaseMineRate(baseRate);
        Publish();
        return deposits.back().get();
    }

    Dravik::Data::AlloyData* AddAlloy(float cost, float seconds, float value,
                                      std::vector<std::pair<Dravik::Data::IngredientData*, std::uint64_t>> needs)
    {
        alloys.push_back(std::make_unique<Dravik::Data::AlloyData>());
        std::vector<Dravik::Data::IngredientQuantityData> rows;
        for (auto& [ingredient, quantity] : needs)
        {
            rows.emplace_back(ingredient, quantity);
        }
        alloys.back()->SetIngredients(std::move(rows));
        alloys.back()->UpdateCost(cost);
        alloys.back()->UpdateRefineTime(seconds);
        alloys.back()->UpdateSellPrice(value);
        alloys.back()->SetDisplay("Alloy " + std::to_string(alloys.size()));
        Publish();
        return alloys.back().get();
    }

    // One scheduler step of the given length, then the sleepers brought up to date, as after a frame.
    void Step(double seconds)
    {
        StepOnly(seconds);
        scheduler.CatchUp();
    }

    // Steps in a row (routines sleep through them), then the sleepers brought up to date.
    void Steps(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
        {
            StepOnly(seconds);
        }
        scheduler.CatchUp();
    }

    void StepOnly(double seconds)
    {
        state.DeltaTime = static_cast<std::int64_t>(std::llround(seconds * Dravik::State::Ticks::PerSecond));
        scheduler.Update();
    }

private:
    friend struct small_world_test::SmallWorld<EconomyWorld>;

    template <class T> static std::vector<T*> Raw(const std::vector<std::unique_ptr<T>>& owned)
    {
        std::vector<T*> out;
        for (const auto& item : owned)
        {
            out.push_back(item.get());
        }
        return out;
    }

    void Publish()
    {
        config.SetOres(Raw(ores));
        config.SetDeposits(Raw(deposits));
        config.SetAlloys(Raw(alloys));
        serializer.Register<Dravik::Data::OreData>("OID", config.Ores());
        serializer.Register<Dravik::Data::DepositData>("DID", config.Deposits());
        serializer.Register<Dravik::Data::RecipeData>("AID", config.Alloys());
    }
};
} // namespace economy_test
