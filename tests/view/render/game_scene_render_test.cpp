// The game scene drawn on the offscreen GL driver at the three stages a player sees first: a new game, five
// deposits bought with the buildings unlocked, and the next planet after travel. The PNGs are for people to look
// at; the pixel checks catch an empty or misplaced world.
#include "engine/assets/asset_database.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/render/gl_fixture.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_assets.h"
#include "game/config/game_data_assets.h"
#include "game/core/game_session.h"
#include "game/state/game_state.h"
#include "view/world/game_component.h"
#include "view/world/game_scene.h"
#include "view/world/game_view.h"
#include "view/world/world_prefabs.h"

#include <filesystem>

namespace
{
using render_test::At;
using render_test::Describe;
using render_test::GlFixture;
using render_test::Height;
using render_test::Width;

class GameSceneRender : public GlFixture
{
protected:
    void SetUp() override
    {
        GlFixture::SetUp();
        Corvane::Services::ServiceLocator::Reset();
        Dravik::Data::GameDataAssets::Register(database);
        // The crates name boosts: the boost family is loaded as the game loads it.
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(database.Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(database);
        database.Load();
        dataFolder = std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "game_scene_data";
        std::filesystem::remove_all(dataFolder);
        std::filesystem::create_directories(dataFolder);
    }
    void TearDown() override
    {
        system.reset();
        if (driver)
        {
            driver->GetScene().Clear();
            driver->GetEngine().Set<engine::Renderer>(nullptr);
        }
        driver.reset();
        Corvane::Services::ServiceLocator::Reset();
    }

    Dravik::View::GameComponent& Boot()
    {
        driver = std::make_unique<engine::testing::Driver>();
        engine::Engine& engine = driver->GetEngine();
        engine.Set<engine::Renderer>(renderer.get());
        engine::Input::Install(engine, std::make_unique<engine::Input>(Width, Height));
        engine::UiSystem::For(engine).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        system = std::make_unique<engine::RenderSystem>(engine, *renderer, glm::ivec2(Width, Height));
        system->SetPresent([] { window->Swap(); });
        Dravik::View::GameScene::Options options;
        options.config = &Dravik::Data::GameDataAssets::Config(database);
        options.dataFolder = dataFolder;
        Dravik::View::GameComponent* root = nullptr;
        driver->Boot([&](engine::Scene& scene) { root = &Dravik::View::GameScene::Build(scene, options); });
        driver->Step(2);
        return *root;
    }

    // Draws a frame and reads it back before the swap, and writes the same frame as a PNG.
    engine::Image Shoot(const char* name)
    {
        std::filesystem::path path = render_test::OutputPath(name);
        system->RequestScreenshot(path);
        driver->Step();
        system->SetPresent(nullptr);
        driver->Step();
        engine::Image frame = renderer->ReadPixels();
        window->Swap();
        system->SetPresent([] { window->Swap(); });
        EXPECT_TRUE(std::filesystem::exists(path));
        return frame;
    }

    glm::ivec4 PixelOf(const engine::Image& frame, glm::vec3 world)
    {
        glm::vec3 screen = system->MainCamera()->WorldToScreenPoint(world);
        return At(frame, static_cast<int>(screen.x), static_cast<int>(screen.y));
    }

    engine::AssetDatabase database;
    std::filesystem::path dataFolder;
    std::unique_ptr<engine::testing::Driver> driver;
    std::unique_ptr<engine::RenderSystem> system;
};

TEST_F(GameSceneRender, NewGameFiveDepositsAndAfterTravel)
{
    Dravik::View::GameComponent& root = Boot();
    Dravik::State::GameState& state = *root.State();
    auto& events = *Corvane::Services::ServiceLocator::Instance().Resolve<Dravik::Events::GameEvents>();
    ASSERT_FALSE(state.Deposits.empty()) << "a new game places the deposits of tier 0";
    driver->Advance(1.0);
    engine::Image fresh = Shoot("world_new_game.png");
    glm::ivec4 base = PixelOf(fresh, {0.0f, 2.0f, 0.0f});
    EXPECT_GT(base.r + base.g + base.b, 200) << "the mothership is not at the centre: " << Describe(base);
    // Every unbought deposit on screen shows its tag: the navy (or, affordable, green) backdrop beside the text.
    int tagsSeen = 0;
    for (const auto& deposit : state.Deposits)
    {
        glm::vec3 at = deposit->Position + glm::vec3(-2.5f, 2.0f + Dravik::View::WorldPrefabs::kTagLift, 0.0f);
        glm::vec3 screen = system->MainCamera()->WorldToScreenPoint(at);
        if (screen.z <= 0.0f || screen.x < 0 || screen.y < 0 || screen.x >= Width || screen.y >= Height)
        {
            continue;
        }
        glm::ivec4 price = At(fresh, static_cast<int>(screen.x), static_cast<int>(screen.y));
        EXPECT_TRUE(price.b > price.r + 8 || price.g > price.r + 20)
            << "no price tag over the unbought deposit at " << screen.x << "," << screen.y << ": " << Describe(price);
        ++tagsSeen;
    }
    EXPECT_GT(tagsSeen, 0) << "no unbought deposit on screen in a new game";

    // Five deposits need the next tier: explore, as the first explorer research does (the session announces the
    // deposits it places).
    while (state.Deposits.size() < 5 && state.ExplorerTier < 9)
    {
        state.ExplorerTier += 1;
        events.Research.OnExplored();
        root.Session()->UpdateFogOfWar();
        driver->Step(2);
    }
    state.Wallet.SoftCurrency = 1e9;
    for (std::size_t i = 0; i < 5 && i < state.Deposits.size(); ++i)
    {
        Dravik::State::DepositState& deposit = *state.Deposits[i];
        deposit.Purchased = true;
        deposit.Active = true;
        events.Deposit.OnActivated(&deposit);
    }
    state.Smelter = true;
    events.Research.OnSmelterUnlocked();
    state.Crafter = true;
    events.Research.OnCrafterUnlocked();
    driver->Advance(6.0);
    EXPECT_EQ(root.View()->Transports().size(), 5u);
    Shoot("world_five_deposits.png");

    state.Planet = 1;
    events.Research.OnPlanetaryTravel();
    driver->Advance(1.0);
    engine::Image travelled = Shoot("world_after_travel.png");
    glm::ivec4 after = PixelOf(travelled, {0.0f, 2.0f, 0.0f});
    EXPECT_GT(after.r + after.g + after.b, 200) << "the mothership is gone after travel: " << Describe(after);
}
} // namespace
