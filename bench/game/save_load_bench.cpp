// Save and load of a late-game state (40 deposits with stock and cargo, 20 astronauts, every recipe in stock and
// in production) through the record-stream save with its backups. Budget: 10 ms each.
#include "engine/core/log.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/alloy_data.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/deposit_data.h"
#include "game/data/item_data.h"
#include "game/data/ore_data.h"
#include "game/data/ship_data.h"
#include "game/save/binary_save.h"
#include "game/save/index_serializer.h"
#include "game/state/game_state.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
using namespace Dravik::Data;
using namespace Dravik::State;

// Builds a filled game state in memory, then times writing it to disk and reading it back.
// LateGame makes the data objects, hands raw pointers to them to the config, registers the
// config's lists with the serializer under string keys and puts both in the global service
// locator; only then does it fill the GameState that refers to that data. Each benchmark builds
// its own LateGame and BinarySave before its timed loop, on the same folder and name. Because the
// locator is global, two LateGame objects must not be alive at once.
struct LateGame
{
    std::vector<std::unique_ptr<OreData>> ores;
    std::vector<std::unique_ptr<AlloyData>> alloys;
    std::vector<std::unique_ptr<ItemData>> items;
    std::vector<std::unique_ptr<DepositData>> deposits;
    std::vector<std::unique_ptr<Astronauts::CommonAstronaut>> astronauts;
    ShipData ship;
    GameConfig config;
    Serializer::IndexSerializer serializer;
    // Declared last so that it is destroyed first, while the ship and data objects it refers to
    // still exist.
    std::unique_ptr<GameState> state;

    LateGame()
    {
        engine::Log::SetEcho(false);
        // Google Benchmark may call a benchmark function several times to settle its iteration
        // count, so each set-up starts from an empty locator.
        Corvane::Services::ServiceLocator::Reset();
        for (int i = 0; i < 8; ++i)
        {
            ores.push_back(std::make_unique<OreData>());
            ores.back()->UpdateValue(1.0f + static_cast<float>(i));
        }
        for (int i = 0; i < 6; ++i)
        {
            alloys.push_back(std::make_unique<AlloyData>());
            alloys.back()->UpdateRefineTime(10.0f + static_cast<float>(i));
        }
        for (int i = 0; i < 8; ++i)
        {
            items.push_back(std::make_unique<ItemData>());
            items.back()->UpdateRefineTime(20.0f + static_cast<float>(i));
        }
        for (int i = 0; i < 40; ++i)
        {
            deposits.push_back(std::make_unique<DepositData>());
            // Five deposits share each first argument, 0 to 7, and each gets two different ores
            // whose yields add up to 1. For i = 39 that is 39 / 5 = 7, ores 39 % 8 = 7 and 42 % 8
            // = 2, and 20 + 5 * 39 = 215.
            deposits.back()->Set(i / 5,
                                 {OreYieldData(ores[static_cast<std::size_t>(i % 8)].get(), 0.6f),
                                  OreYieldData(ores[static_cast<std::size_t>((i + 3) % 8)].get(), 0.4f)},
                                 20.0f + 5.0f * static_cast<float>(i));
        }
        for (int i = 0; i < 20; ++i)
        {
            astronauts.push_back(std::make_unique<Astronauts::CommonAstronaut>());
        }
        // Takes the element type from the list itself, so one lambda serves all four lists. The
        // pointers own nothing; the source lists keep the objects alive.
        auto raw = [](auto& list)
        {
            std::vector<typename std::remove_reference_t<decltype(list)>::value_type::element_type*> out;
            for (auto& entry : list)
            {
                out.push_back(entry.get());
            }
            return out;
        };
        config.SetOres(raw(ores));
        config.SetAlloys(raw(alloys));
        config.SetItems(raw(items));
        config.SetDeposits(raw(deposits));
        // The raw lambda would give a vector of CommonAstronaut pointers, a different type from
        // this vector of base pointers, so the upcast is done entry by entry.
        std::vector<Astronauts::AstronautData*> astronautList;
        for (auto& a : astronauts)
        {
            astronautList.push_back(a.get());
        }
        config.SetAstronauts(astronautList);
        config.SetShips({&ship});
        serializer.Register<ShipData>("SID", config.Ships());
        serializer.Register<DepositData>("DID", config.Deposits());
        serializer.Register<OreData>("OID", config.Ores());
        // Alloys and items are both registered as RecipeData, so the key tells them apart; the
        // recipe states below are built with the same AID or IID.
        serializer.Register<RecipeData>("AID", config.Alloys());
        serializer.Register<RecipeData>("IID", config.Items());
        serializer.Register<Research::ResearchData>("RID", config.Research());
        serializer.Register<Astronauts::AstronautData>("ASID", config.Astronauts());
        auto& registry = Corvane::Services::ServiceLocator::Instance();
        registry.RegisterInstance<Serializer::ISerializer>(static_cast<Serializer::ISerializer*>(&serializer));
        registry.RegisterInstance<GameConfig>(&config);

        state = std::make_unique<GameState>();
        GameState& s = *state;
        s.Version = 5;
        s.Ship = &ship;
        s.ExplorerTier = 7;
        s.Wallet.SoftCurrency = 9.87654321e15;
        for (auto& ore : ores)
        {
            s.Resources.Ores.push_back(std::make_unique<ResourceOreState>(ore.get()));
            s.Resources.Ores.back()->SetAmount(123456.789);
        }
        for (auto& alloy : alloys)
        {
            s.Resources.Alloys.push_back(std::make_unique<ResourceRecipeState>(alloy.get(), "AID"));
            auto slot = std::make_unique<RecipeState>("AID");
            slot->SetRecipe(alloy.get());
            slot->Working = true;
            slot->Ticks = 12345678;
            s.Production.Smelting.push_back(std::move(slot));
        }
        for (auto& item : items)
        {
            s.Resources.Items.push_back(std::make_unique<ResourceRecipeState>(item.get(), "IID"));
            auto slot = std::make_unique<RecipeState>("IID");
            slot->SetRecipe(item.get());
            s.Production.Crafting.push_back(std::move(slot));
        }
        s.Production.UnlockedAlloys = 6;
        s.Production.UnlockedItems = 8;
        for (std::size_t i = 0; i < deposits.size(); ++i)
        {
            s.Deposits.push_back(std::make_unique<DepositState>(deposits[i].get(), static_cast<int>(i * 9), s,
                                                                glm::vec3(static_cast<float>(i), 0.0f, 1.5f)));
            DepositState& d = *s.Deposits.back();
            d.Active = true;
            d.MineRateLevel = d.ShipSpeedLevel = d.ShipCargoLevel = 50;
            d.Mined[0].Amount = 1234.5;
            // Index 1 needs a second ore in the cargo; each deposit type above is set up with two.
            d.Transport.Ores[1].Amount = 99.25;
            d.Transport.Position = 0.37f;
        }
        for (std::size_t i = 0; i < astronauts.size(); ++i)
        {
            s.Astronauts.push_back(std::make_unique<AstronautState>(astronauts[i].get()));
            s.Astronauts.back()->SetCardsOwned(static_cast<int>(i));
        }
        // A plain pointer into Deposits, so it is set after the loop has filled the list; index 17
        // needs at least 18 deposits.
        s.SelectedDeposit = s.Deposits[17].get();
        s.Fog = std::vector<bool>(2048, true);
    }
    // The body runs before the members are destroyed, so the locator is cleared while the config
    // and serializer still exist.
    ~LateGame() { Corvane::Services::ServiceLocator::Reset(); }
};

std::filesystem::path Folder()
{
    auto folder = std::filesystem::temp_directory_path() / "orebit_bench_game";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_SaveLateGame(benchmark::State& run)
{
    LateGame game;
    SaveSystem::BinarySave save(Folder(), "Data/GameState");
    for (auto _ : run)
    {
        benchmark::DoNotOptimize(save.Save(*game.state));
    }
    // Read after the loop, once a save has been written; this overload of file_size throws if the
    // file is missing.
    run.counters["bytes"] = static_cast<double>(std::filesystem::file_size(save.DataPath()));
}
BENCHMARK(BM_SaveLateGame)->Unit(benchmark::kMillisecond);

void BM_LoadLateGame(benchmark::State& run)
{
    LateGame game;
    SaveSystem::BinarySave save(Folder(), "Data/GameState");
    // Writes the file here, so this benchmark also works when a filter runs it alone.
    save.Save(*game.state);
    for (auto _ : run)
    {
        // The loaded state is destroyed at the end of each pass, so the measured time includes
        // freeing it.
        std::unique_ptr<GameState> loaded = save.Load<GameState>();
        if (loaded == nullptr || loaded->Deposits.size() != 40)
        {
            run.SkipWithError("the late-game save did not load");
            // SkipWithError marks the run as failed but does not leave the loop.
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadLateGame)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
