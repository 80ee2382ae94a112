// The production screen open on the real data with eight busy slot cards, drawn by the GL renderer at 720 x 1280 on
// the software driver: frame time, glyphs rasterized and heap allocations per frame in steady play (targets: none
// and none). The counts cover the whole frame: world, HUD and screen.
#include "allocation_counter.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/device/memory_settings.h"
#include "engine/input/input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/localization.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/production.h"
#include "game/core/settings_data.h"
#include "game/data/recipe_data.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "scenes.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_recipe_state_view.h"
#include "ui/shell/menu_service.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
using Corvane::Services::ServiceLocator;

// Sets the resource behind each cost of a matching node to the quantity that cost asks for, then
// unlocks the node. The loop has no early exit, so every node carrying the name is handled, and a
// name that matches nothing changes nothing and reports no error.
void Research(Dravik::State::GameState& state, const Dravik::Data::GameConfig& config, const std::string& name)
{
    for (Dravik::Data::Research::ResearchData* node : config.Research())
    {
        const auto* research = Dravik::Data::Research::ResearchNode::Of(node);
        if (research == nullptr || research->Name() != name)
        {
            continue;
        }
        for (const auto& cost : research->Cost())
        {
            cost.Ingredient()->GetResourceItem(true)->SetAmount(static_cast<double>(cost.Quantity()));
        }
        Dravik::Data::Research::ResearchTree::Unlock(state, node);
    }
}

void ProductionScreenFrame(benchmark::State& bench)
{
    engine::WindowOptions options;
    options.width = 720;
    options.height = 1280;
    options.hidden = true;
    // With vsync on, the swap could wait for the display and the timing would measure the refresh
    // rate instead of the work.
    options.vsync = false;
    std::string error;
    std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Create(options, error);
    // A failed window leaves the renderer null as well, so the single check below covers both, and
    // error holds the message of the step that failed.
    std::unique_ptr<engine::GlRenderer> renderer = window ? engine::GlRenderer::Create(*window, error) : nullptr;
    if (!renderer)
    {
        bench.SkipWithError(("no GL renderer: " + error).c_str());
        return;
    }
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "orebit_bench_production";
    // Google Benchmark may call this function several times while it settles on an iteration
    // count, so files from an earlier call are removed before the folder is made again.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    setenv("OREBIT_DATA_DIR", data.c_str(), 1);
    ServiceLocator::Reset();
    std::unique_ptr<app::GameContent> content = app::GameContent::Load(error);
    if (!content)
    {
        bench.SkipWithError(("no game data: " + error).c_str());
        return;
    }
    {
        // This inner scope ends before the renderer is released. Within it the driver is declared
        // first and so destroyed last, after the render system that was built on its engine.
        engine::testing::Driver driver;
        engine::MemorySettings settings;
        engine::Engine& engine = driver.GetEngine();
        // The engine is handed plain pointers here. The objects stay owned by this function, which
        // is why the pointers are set back to null before the scope ends.
        engine.Set<engine::Renderer>(renderer.get());
        engine.Set<engine::Settings>(&settings);
        engine.Set<engine::Localization>(content->texts.get());
        engine::Input::Install(engine, std::make_unique<engine::Input>(720, 1280));
        engine::AudioSystem::Install(engine,
                                     std::make_unique<engine::AudioSystem>(std::make_unique<engine::NullAudioDevice>(),
                                                                           engine::AudioMixer::CreateDefault()));
        engine::UiSystem::For(engine).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        engine::RenderSystem system(engine, *renderer, window->DrawableSize());
        system.SetPresent([&window] { window->Swap(); });
        app::RegisterScenes(engine, *content);
        driver.Boot("Game");
        driver.Advance(3.0);

        // Each result is dereferenced at once, so all four services must be registered by the time
        // the boot and the advance above are done.
        auto& services = ServiceLocator::Instance();
        auto& state = *services.Resolve<Dravik::State::GameState>();
        auto& config = *services.Resolve<Dravik::Data::GameConfig>();
        auto& events = *services.Resolve<Dravik::Events::GameEvents>();
        auto& menus = *services.Resolve<Dravik::UI::MenuService>();
        Research(state, config, "Smelter");
        state.Wallet.SoftCurrency = 1e30;
        auto& menu = menus.GetMenu<Dravik::UI::Menus::ProductionMenu>();
        // The size is tested first, so nothing is bought once eight slots stand, and a refused
        // purchase ends the loop early with fewer. The event inside has to run after each
        // purchase, because the condition reads the menu's slots and not the production record.
        while (menu.SmeltingSlots().size() < 8 && Dravik::Core::Production::PurchaseSmelter(state.Production))
        {
            events.Research.OnSmelterUnlocked(); // the screen catches up with the bought record
        }
        state.Production.UnlockedAlloys = static_cast<std::int32_t>(config.Alloys().size());
        const auto& alloys = config.Alloys();
        for (std::size_t i = 0; i < menu.SmeltingSlots().size(); ++i)
        {
            // The recipes repeat when there are fewer alloys than slots: with five alloys, slots
            // 5, 6 and 7 take alloys 0, 1 and 2. A slot therefore needs at least one alloy in the
            // config, or the remainder would divide by zero.
            Dravik::Data::RecipeData* recipe = alloys[i % alloys.size()];
            for (const auto& ingredient : recipe->Ingredients())
            {
                // The amount is far above what a run is meant to use up, so that the cards stay
                // busy for the whole measurement.
                ingredient.Ingredient()->GetResourceItem(true)->SetAmount(1e12);
            }
            Dravik::UI::ProductionRecipeStateView& card = *menu.SmeltingSlots()[i];
            events.Production.OnUpdated(card.RecipeState(), recipe);
            card.RecipeState()->Item = recipe->GetResourceItem(true);
            card.FillSlotInformation(recipe);
        }
        menus.ToggleProductionMenu(0);
        // Warm-up: shaders, the glyphs of every digit the timers and counters will show, pools filled.
        driver.Advance(20.0);
        // Both baselines are taken after the warm-up, so only differences from here on are
        // reported. The allocation count is read last, which keeps the work of the other lookup
        // out of it.
        const std::uint64_t rasterized = engine::UiSystem::For(engine).Atlas().RasterizedCount();
        const long long allocations = bench::Allocations();
        for (auto _ : bench)
        {
            driver.Step();
            // GL calls may return before the drawing is done. Waiting here puts the whole cost of
            // a frame inside the iteration that issued it.
            renderer->Finish();
        }
        // Read before the counters below take their own allocations.
        const long long allocated = bench::Allocations() - allocations;
        const double frames = static_cast<double>(bench.iterations());
        bench.counters["cards"] = static_cast<double>(menu.SmeltingSlots().size());
        bench.counters["glyphs_rasterized_per_frame"] =
            static_cast<double>(engine::UiSystem::For(engine).Atlas().RasterizedCount() - rasterized) / frames;
        bench.counters["allocations_per_frame"] = static_cast<double>(allocated) / frames;
        // The test uses the total and not the average: 3 allocations in 600 frames show as 0.005
        // per frame and still fail the run.
        if (allocated != 0)
        {
            bench.SkipWithError("steady play allocated on the heap");
        }
        // A rate counter is divided by the elapsed time when it is reported, so 300 frames in 2
        // seconds read as 150.
        bench.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
        // The scene is cleared while the services and the engine's pointers are still in place, so
        // that objects leaving it can still reach them. The services go next and the pointers
        // last.
        driver.GetScene().Clear();
        ServiceLocator::Reset();
        engine.Set<engine::Localization>(nullptr);
        engine.Set<engine::Settings>(nullptr);
        engine.Set<engine::Renderer>(nullptr);
        content->settings.reset();
    }
    // The renderer has to go before the window it was created on. The window is a local declared
    // earlier, so it is destroyed when the function returns.
    renderer.reset();
    unsetenv("OREBIT_DATA_DIR");
}
// With real time, the wall clock decides how many iterations run and feeds the fps rate. The main
// thread's CPU time would miss drawing done on other threads.
BENCHMARK(ProductionScreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace

BENCHMARK_MAIN();
