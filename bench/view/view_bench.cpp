// One frame of the game scene with 40 bought deposits and their ships, every building and the fog: CPU time with
// the null renderer (target: at most 1 ms) and frames per second on the GL renderer (target: 60).
#include "engine/assets/asset_database.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_assets.h"
#include "game/config/game_data_assets.h"
#include "game/core/game_session.h"
#include "game/state/game_state.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"
#include "view/world/game_view.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// The late-game scene on a given renderer: every deposit the content has explored and bought, their ships, every
// building and the fog.
class LateGame
{
public:
    explicit LateGame(engine::Renderer& renderer)
    {
        Corvane::Services::ServiceLocator::Reset();
        Dravik::Data::GameDataAssets::Register(_database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(_database.Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(_database);
        _database.Load();
        _data = std::filesystem::temp_directory_path() / "orebit_bench_view";
        std::filesystem::remove_all(_data);
        std::filesystem::create_directories(_data);
        _driver.GetEngine().Set<engine::Renderer>(&renderer);
        Dravik::View::GameScene::Options options;
        options.config = &Dravik::Data::GameDataAssets::Config(_database);
        options.dataFolder = _data;
        Dravik::View::GameComponent* root = nullptr;
        _driver.Boot([&](engine::Scene& scene) { root = &Dravik::View::GameScene::Build(scene, options); });
        _driver.Step(2);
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
        _driver.Advance(5.0);
        deposits = static_cast<double>(state.Deposits.size());
        ships = static_cast<double>(root->View()->Transports().size());
    }
    ~LateGame()
    {
        _driver.GetScene().Clear();
        Corvane::Services::ServiceLocator::Reset();
        _driver.GetEngine().Set<engine::Renderer>(nullptr);
    }

    engine::testing::Driver& Driver() { return _driver; }

    double deposits = 0;
    double ships = 0;

private:
    engine::AssetDatabase _database;
    std::filesystem::path _data;
    engine::testing::Driver _driver;
};

void NullFrame(benchmark::State& bench)
{
    engine::NullRenderer renderer;
    LateGame game(renderer);
    bench.counters["deposits"] = game.deposits;
    bench.counters["ships"] = game.ships;
    for (auto _ : bench)
    {
        game.Driver().Step();
    }
}
BENCHMARK(NullFrame)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the GL renderer at 720x1280 and finished on the device (llvmpipe on the offscreen
// driver here): 60 frames a second need at most 16.7 ms.
void GlFrame(benchmark::State& bench)
{
    engine::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.hidden = true;
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Create(options, error);
    std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(*window, error) : nullptr;
    if (!renderer)
    {
        bench.SkipWithError(("no GL renderer: " + error).c_str());
        return;
    }
    {
        LateGame game(*renderer);
        engine::RenderSystem system(game.Driver().GetEngine(), *renderer, window->DrawableSize());
        system.SetPresent([&window] { window->Swap(); });
        game.Driver().Step(3); // the first frames compile shaders and fill the glyph atlas
        for (auto _ : bench)
        {
            game.Driver().Step();
            renderer->Finish();
        }
        bench.counters["fps"] =
            benchmark::Counter(static_cast<double>(bench.iterations()), benchmark::Counter::kIsRate);
        game.Driver().GetScene().Clear();
    }
    renderer.reset();
}
BENCHMARK(GlFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
