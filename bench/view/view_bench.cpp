// CPU time of one frame of the game scene with the null renderer: 40 bought deposits with their ships, every
// building and the fog (target: at most 1 ms).
#include "engine/assets/asset_database.h"
#include "engine/render/null/null_renderer.h"
#include "engine/testing/driver.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_data_assets.h"
#include "game/core/game_session.h"
#include "game/state/game_state.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"
#include "view/world/game_view.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>

namespace
{
void NullFrame(benchmark::State& bench)
{
    Corvane::Services::ServiceLocator::Reset();
    engine::AssetDatabase database;
    Dravik::Data::GameDataAssets::Register(database);
    database.Load();
    std::filesystem::path data = std::filesystem::temp_directory_path() / "orebit_bench_view";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::NullRenderer renderer;
    engine::testing::Driver driver;
    driver.GetEngine().Set<engine::Renderer>(&renderer);
    Dravik::View::GameScene::Options options;
    options.config = &Dravik::Data::GameDataAssets::Config(database);
    options.dataFolder = data;
    Dravik::View::GameComponent* root = nullptr;
    driver.Boot([&](engine::Scene& scene) { root = &Dravik::View::GameScene::Build(scene, options); });
    driver.Step(2);
    Dravik::State::GameState& state = *root->State();
    auto& events = *Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    // Explore until 40 deposits stand (the content's tiers), then buy them all.
    for (int tier = 1; tier <= 10 && state.Deposits.size() < 40; ++tier)
    {
        state.ExplorerTier = tier;
        events.Research.OnExplored();
    }
    for (auto& deposit : state.Deposits)
    {
        deposit->Purchased = deposit->Active = true;
        events.Deposit.OnActivated(deposit.get());
    }
    state.Smelter = state.Crafter = true;
    state.CrafterRecycler = state.SmelterRecycler = state.IndustrialVacuumSealer = state.SmelterPackager = true;
    root->View()->CreateBuildings();
    root->Session()->UpdateFogOfWar();
    driver.Advance(5.0);
    bench.counters["deposits"] = static_cast<double>(state.Deposits.size());
    bench.counters["ships"] = static_cast<double>(root->View()->Transports().size());
    for (auto _ : bench)
    {
        driver.Step();
    }
    driver.GetScene().Clear();
    Corvane::Services::ServiceLocator::Reset();
    driver.GetEngine().Set<engine::Renderer>(nullptr);
}
BENCHMARK(NullFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
