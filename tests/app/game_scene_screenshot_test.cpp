// The scene "Game" on the real data, drawn on the offscreen GL driver and saved as PNGs beside the test program for
// a person to look at: the world with the HUD, then each screen opened by taps as a player opens it. The checks are
// what the pictures rest on: the screen is the one open, its labels carry the real data's texts, the image is not
// one flat colour.
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/device/memory_settings.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "engine/testing/offscreen_gl.h"
#include "engine/text/localization.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/label.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/settings_data.h"
#include "game/data/deposit_data.h"
#include "game/state/game_state.h"
#include "game/state/resource_ore_state.h"
#include "game/state/wallet_state.h"
#include "scenes.h"
#include "tutorial_walk.h"
#include "ui/fixtures/offscreen_shots.h"
#include "ui/screens/buildings/building_menu.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/ore_display.h"
#include "ui/screens/resources/item_display.h"
#include "ui/screens/resources/resources_list.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/shell/menu_service.h"
#include "view/camera/main_camera.h"
#if OREBIT_DEBUG_TOOLS
#include "ui/debug/debug_popup.h"
#endif

#include <cstdlib>
#include <filesystem>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace
{
using Corvane::Services::ServiceLocator;
using namespace Dravik::UI::Menus;

// The text of the label on the named node somewhere under `root`, or a note that there is none.
std::string TextOf(engine::Node& root, std::string_view name)
{
    // Labels are matched on both name and visibility, so a hidden label with the same name is
    // passed over and the search goes on to the next one. The first shown match gives the text.
    for (engine::Label* label : root.GetComponentsInChildren<engine::Label>())
    {
        if (label->GetNode().Name() == name && label->GetNode().IsActiveInHierarchy())
        {
            return label->PlainText();
        }
    }
    // Callers look for the beginning "<no shown" to tell a missing label from a real text, so that
    // wording has to stay as it is.
    return "<no shown label " + std::string(name) + ">";
}

// Distinct colours on a coarse grid: a blank or one-colour frame has one or two.
std::size_t Colours(const engine::Image& image)
{
    std::set<std::uint32_t> seen;
    // Every eighth pixel in both directions is enough to judge a picture: an 80 by 80 image is
    // sampled at 10 times 10, that is 100 points.
    for (int y = 0; y < image.height; y += 8)
    {
        for (int x = 0; x < image.width; x += 8)
        {
            const glm::u8vec4 p = image.Pixel(x, y);
            // The three channels are packed into one number, so (1, 2, 3) becomes 0x010203. Alpha
            // is left out: pixels that differ only there count as one colour.
            seen.insert((std::uint32_t(p.r) << 16) | (std::uint32_t(p.g) << 8) | p.b);
        }
    }
    return seen.size();
}

// Builds an engine around the offscreen renderer and offers the steps the tests share: boot,
// picture, projection, tap. Each test first asserts gl.Ready() and the content, because the
// constructor stops halfway without them, and only then boots the scene.
class GameSceneScreenshotTest : public ScreenshotTests::OffscreenShots<::testing::Test>
{
protected:
    GameSceneScreenshotTest()
    {
        // The test's own name is part of the path, so tests never share a data folder.
        const std::filesystem::path folder = (std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "screenshot-data" /
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Files left by an earlier run are removed, otherwise the test would not begin with an
        // empty folder.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Set before the content loads, so that code reading the variable from here on finds this
        // test's folder. The 1 replaces a value that is already set.
        setenv("OREBIT_DATA_DIR", folder.c_str(), 1);
        ServiceLocator::Reset();
        std::string loadError;
        content = app::GameContent::Load(loadError);
        EXPECT_NE(content, nullptr) << loadError;
        if (content)
        {
            // The screens' pictures show a game past the tutorial: a game without tutorials shows the HUD at once.
            tutorials = content->config->TutorialData();
            // The list kept in `tutorials` lets the two tutorial tests put it back before they
            // boot.
            content->config->SetTutorialData({});
        }
        // A constructor cannot use the ASSERT macros, which return from their function with a void
        // value. It leaves early instead, and each test repeats both checks as its first step.
        if (!gl.Ready() || !content)
        {
            return;
        }
        engine::Engine& engine = driver.GetEngine();
        // The engine gets plain pointers here and owns none of these objects, which is why the
        // destructor sets them back to null.
        engine.Set<engine::Renderer>(gl.renderer.get());
        engine.Set<engine::Settings>(&settings);
        engine.Set<engine::Localization>(content->texts.get());
        engine::Input::Install(engine, std::make_unique<engine::Input>(Width, Height));
        system = std::make_unique<engine::RenderSystem>(engine, *gl.renderer, glm::ivec2(Width, Height));
        engine::testing::EnsureUi(driver);
        engine::UiSystem& ui = engine::UiSystem::For(engine);
        ui.SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());
        // Comes last, when the services set above are in place; the scenes can be booted by name
        // from here on.
        app::RegisterScenes(engine, *content);
    }
    ~GameSceneScreenshotTest() override
    {
        // The scene goes first, while the renderer, settings and texts are still set, so its
        // components can reach them during their own teardown. The render system follows before
        // the renderer is taken from the engine.
        driver.GetScene().Clear();
        system.reset();
        ServiceLocator::Reset();
        // `driver` is declared before `settings` and `content` and so is destroyed after them.
        // Without these lines its engine would outlive the objects it points at.
        driver.GetEngine().Set<engine::Localization>(nullptr);
        driver.GetEngine().Set<engine::Settings>(nullptr);
        driver.GetEngine().Set<engine::Renderer>(nullptr);
        // The content is null when loading failed, and the destructor runs in that case too.
        if (content)
        {
            content->settings.reset();
        }
        unsetenv("OREBIT_DATA_DIR");
    }

    // Boots the scene and lets the world and the HUD settle.
    void BootGame()
    {
        driver.Boot("Game");
        driver.Advance(2.0);
        // Looked up only after the boot, because starting the scene is what brings these services
        // up. Both pointers are borrowed.
        service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
        state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
        // The ASSERT macros return from the function they stand in, so this helper has to stay
        // void.
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(service->IsReady());
        ASSERT_NE(state, nullptr);
        ASSERT_FALSE(state->Deposits.empty()) << "a new game places its first deposits";
    }

    // The next frame as drawn, saved under the test's build folder.
    engine::Image Shot(const std::string& name)
    {
        // A frame is drawn before the pixels are read, so changes made just before the call are in
        // the picture.
        driver.Step();
        engine::Image image = gl.renderer->ReadPixels();
        EXPECT_TRUE(image.WritePng(std::filesystem::path(OREBIT_TEST_BUILD_DIR) / "screenshots" / (name + ".png")));
        // Checked after the file is written, so a failing picture can still be looked at. At least
        // 41 different sampled colours are needed to pass.
        EXPECT_GT(Colours(image), 40u) << name << " is (nearly) one colour";
        return image;
    }

    // Where the world point shows on the screen; fails when it is behind the camera or off screen.
    glm::vec2 OnScreen(const glm::vec3& world)
    {
        engine::Camera* camera = system->MainCamera();
        EXPECT_NE(camera, nullptr);
        // The function returns a value, so it cannot use ASSERT. A missing camera gives a point
        // outside the screen, which no tap can mistake for a real position.
        if (camera == nullptr)
        {
            return {-1.0f, -1.0f};
        }
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // A positive z means the point lies in front of the camera; a point behind it could still
        // project to x and y within the screen.
        EXPECT_GT(screen.z, 0.0f);
        EXPECT_TRUE(screen.x > 0 && screen.x < Width && screen.y > 0 && screen.y < Height)
            << screen.x << "," << screen.y;
        return {screen.x, screen.y};
    }

    // The cheapest deposit not bought yet, which a new game can afford.
    Dravik::State::DepositState* AffordableDeposit() const
    {
        Dravik::State::DepositState* best = nullptr;
        for (const auto& deposit : state->Deposits)
        {
            // The comparison is strict, so the first of equally cheap deposits is kept. With 10
            // soft currency and costs 20, 5, 3, 3 the third is chosen. Deposits that are active or
            // have no type are skipped, and null comes back when nothing fits.
            if (!deposit->Active && deposit->Type != nullptr && deposit->Type->Cost() <= state->Wallet.SoftCurrency &&
                (best == nullptr || deposit->Type->Cost() < best->Type->Cost()))
            {
                best = deposit.get();
            }
        }
        return best;
    }

    // Flies the camera to the deposit, taps it and lets the deposit screen slide in.
    void OpenDepositScreen(Dravik::State::DepositState& deposit)
    {
        auto* camera = ServiceLocator::Instance().Resolve<Dravik::View::MainCamera>();
        ASSERT_NE(camera, nullptr);
        camera->MoveCameraOnDeposit(deposit.Position);
        // The flight has to end before the position is projected: the same world point shows
        // elsewhere on the screen while the camera moves.
        driver.Advance(3.0);
        const glm::vec2 at = OnScreen(deposit.Position);
        // Tap returns the UI node that took the tap, and null means that it went through to the
        // world.
        engine::Node* hit = engine::testing::Tap(driver, at);
        ASSERT_EQ(hit, nullptr) << "the tap lands on the world, not on " << (hit ? hit->Path() : "");
        driver.Advance(1.0);
        ASSERT_TRUE(service->GetMenu<DepositMenu>().IsOpen()) << "the deposit screen opens";
    }

    // Declared first, so the engine is there before the other members are made and is destroyed
    // after them.
    engine::testing::Driver driver;
    engine::MemorySettings settings;
    std::unique_ptr<app::GameContent> content;
    std::unique_ptr<engine::RenderSystem> system;
    std::vector<::TutorialData*> tutorials;
    // Null until a test has booted the scene.
    Dravik::UI::MenuService* service = nullptr;
    Dravik::State::GameState* state = nullptr;
};

TEST_F(GameSceneScreenshotTest, ANewGameShowsTheWorldAndTheHud)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    BootGame();
    Shot("game_new");
    EXPECT_EQ(service->CurrentMenu(), nullptr) << "no screen covers the world at start";
}

TEST_F(GameSceneScreenshotTest, ATapOnTheAffordableDepositShowsItsScreen)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    BootGame();
    // Picked before the tap and kept: the tap makes the deposit active, and a second search would
    // then skip it.
    Dravik::State::DepositState* deposit = AffordableDeposit();
    ASSERT_NE(deposit, nullptr) << "a new game can afford one deposit";
    OpenDepositScreen(*deposit);
    DepositMenu& menu = service->GetMenu<DepositMenu>();
    EXPECT_EQ(menu.CurrentDeposit(), deposit);
    EXPECT_TRUE(deposit->Active) << "the tap bought it";
    Shot("game_deposit_screen");

    engine::Node& root = menu.GetNode();
    const int number = menu.SelectedDepositNumber();
    // The number comes from the menu itself, so the check ties the title to the selection: 3 has
    // to read "Deposit 3".
    EXPECT_EQ(TextOf(root, "_titleText"), "Deposit " + std::to_string(number));
    // Fatal on purpose, as the loop below runs over the menu's rows and says nothing about a row
    // that is absent.
    ASSERT_EQ(menu.OreDisplays().size(), deposit->Type->Ores().size()) << "one row per ore the deposit yields";
    for (std::size_t i = 0; i < menu.OreDisplays().size(); ++i)
    {
        SCOPED_TRACE(i);
        engine::Node& row = menu.OreDisplays()[i]->GetNode();
        const std::string name = TextOf(row, "_oreName");
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find("<no shown"), std::string::npos) << name;
    }
    for (const char* card : {"MineRate", "ShipSpeed", "ShipCargo"})
    {
        SCOPED_TRACE(card);
        // The search is narrowed to one card at a time, because the cards use the same label names
        // and a search from the root would find the first card's label for all three.
        engine::Node* node = root.FindChild("_depositUpgradesList")->FindChild(card);
        ASSERT_NE(node, nullptr);
        // Searching backwards from position 0 tests the beginning only: "LVL 1" gives 0, while "X
        // LVL 1" gives npos.
        EXPECT_EQ(TextOf(*node, "_level").rfind("LVL ", 0), 0u) << TextOf(*node, "_level");
        EXPECT_FALSE(TextOf(*node, "_price").empty());
    }
}

TEST_F(GameSceneScreenshotTest, AfterADeliveryATapOnTheBaseShowsTheOreRows)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    BootGame();
    Dravik::State::DepositState* deposit = AffordableDeposit();
    ASSERT_NE(deposit, nullptr);
    OpenDepositScreen(*deposit);
    // Leaves the deposit screen, since the later tap on the base has to land on the world and not
    // on a menu.
    service->HandleGoBack();

    // Wait for the first ore to reach the base: its stock becomes positive.
    const auto delivered = [&]
    {
        for (const auto& ore : state->Resources.Ores)
        {
            if (ore->Amount() > 0.0)
            {
                return true;
            }
        }
        return false;
    };
    // Long frames while nothing is looked at: the software renderer draws each one, and the wait is the game's.
    driver.SetFrameDelta(0.1);
    // At most 240 rounds of half a second, that is 120 seconds of game time. The condition is
    // asked before each round, so the wait ends soon after the first delivery.
    for (int i = 0; i < 240 && !delivered(); ++i)
    {
        driver.Advance(0.5);
    }
    // The usual frame length returns before the camera flight and the screen's opening, which are
    // looked at again.
    driver.SetFrameDelta(engine::testing::Driver::DefaultFrameDelta);
    ASSERT_TRUE(delivered()) << "a ship delivers within two minutes";

    auto* camera = ServiceLocator::Instance().Resolve<Dravik::View::MainCamera>();
    ASSERT_NE(camera, nullptr);
    // The camera call takes only a position, so it serves for the base as well as for a deposit.
    camera->MoveCameraOnDeposit(content->config->ShipPosition());
    driver.Advance(3.0);
    ASSERT_EQ(engine::testing::Tap(driver, OnScreen(content->config->ShipPosition())), nullptr);
    driver.Advance(1.0);
    ResourcesMenu& menu = service->GetMenu<ResourcesMenu>();
    ASSERT_EQ(service->CurrentMenu(), &menu) << "the resources screen opens";
    // The list is dereferenced below, so a null has to end the test here.
    ASSERT_NE(menu.List(0), nullptr);
    Shot("game_resources_screen");

    int shownRows = 0;
    for (Dravik::UI::ItemDisplay* row : *menu.List(0))
    {
        ++shownRows;
        SCOPED_TRACE(row->Item->Name());
        engine::Node& node = row->GetNode();
        EXPECT_FALSE(TextOf(node, "_name").empty());
        EXPECT_EQ(TextOf(node, "_name").find("<no shown"), std::string::npos);
    }
    EXPECT_EQ(shownRows, static_cast<int>(state->Resources.Ores.size())) << "one row per ore in stock";

    // Selecting the delivered ore shows the selling panel with the amount.
    for (const auto& ore : state->Resources.Ores)
    {
        // The panel is opened through the menu's own method instead of a tap on the row, and the
        // first ore with stock is enough.
        if (ore->Amount() > 0.0)
        {
            menu.ResourcesSelected(ore.get());
            break;
        }
    }
    driver.Advance(0.5);
    Shot("game_resources_selected");
}

TEST_F(GameSceneScreenshotTest, TheBuildingsScreenShowsTheRealResearch)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    BootGame();
    // Looked up by its full name because the data decides whether this screen is loaded at all;
    // null leads to a skipped test, not a failed one.
    Halbrook::UI::Menu* loaded = service->FindLoadedMenu("Dravik.UI.Menus.BuildingMenu");
    if (loaded == nullptr)
    {
        GTEST_SKIP() << "the real data loads no buildings screen";
    }
    service->ToggleMenu(*loaded);
    driver.Advance(1.0);
    // The cast is unchecked and rests on the name used in the lookup above.
    auto& menu = static_cast<BuildingMenu&>(*loaded);
    ASSERT_EQ(service->CurrentMenu(), &menu);
    EXPECT_FALSE(menu.Cards().empty()) << "one card per building of the research data";
    Shot("game_buildings_screen");
}

#if OREBIT_DEBUG_TOOLS
TEST_F(GameSceneScreenshotTest, TheDebugPopupShowsItsKeypadThenItsButtons)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    BootGame();
    using Dravik::UI::Popups::DebugPopup;
    // The flag is static and outlives the popup and the scene. It is cleared here so that the
    // keypad shows, and again at the end so that later tests in the same process start locked.
    DebugPopup::isDebugMenuUnlocked = false;
    DebugPopup& popup = service->GetMenu<DebugPopup>();
    service->ShowMenu(popup, false);
    driver.Advance(0.5);
    Shot("game_debug_keypad");
    // The popup's own value is passed back to it, so the test keeps working when that value
    // changes.
    popup.VerifyPin(popup.pin);
    driver.Advance(0.2);
    Shot("game_debug_buttons");
    DebugPopup::isDebugMenuUnlocked = false;
}
#endif
} // namespace

namespace
{
// The introduction's greeting on the dark screen, then the transmission box with the first text over the world.
TEST_F(GameSceneScreenshotTest, TheIntroductionAndTheTransmissionBox)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    // Has to happen before the boot, as the constructor emptied the list. This test boots by
    // itself to choose its own waiting time.
    content->config->SetTutorialData(tutorials);
    driver.Boot("Game");
    // Long enough for the greeting to show, yet short enough that the introduction is still
    // running, which is checked below.
    driver.Advance(2.5);
    service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    ASSERT_NE(service, nullptr);
    auto& tutorial = service->GetMenu<tutorial_walk::TutorialMenu>();
    ASSERT_TRUE(tutorial.IsIntroductionRunning());
    Shot("tutorial_introduction");
    engine::Node* greeting =
        service->GetMenu<SharedMenu>().GetIntroductionSequence()->FindChild("IntroductionSequenceText");
    ASSERT_NE(greeting, nullptr);
    EXPECT_NE(greeting->GetComponent<engine::Label>()->PlainText().find("X1-00-B12"), std::string::npos);

    // Waits up to 30 seconds in steps of a half, at most 60 rounds, and stops as soon as the
    // tutorial wants a tap.
    for (double t = 0.0; t < 30.0 && !tutorial_walk::AsksForATap(tutorial); t += 0.5)
    {
        driver.Advance(0.5);
    }
    ASSERT_TRUE(tutorial_walk::AsksForATap(tutorial)) << tutorial_walk::Describe(tutorial);
    Shot("tutorial_transmission_box");
    EXPECT_TRUE(tutorial.GetParts().transmissionTextBox->IsActiveInHierarchy());
    // TextOf skips hidden labels, so equal texts prove that the label is really shown and not
    // merely filled in.
    EXPECT_EQ(TextOf(tutorial.SceneObject(), "_transmissionText"), tutorial.GetParts().transmissionText->PlainText());
    EXPECT_NE(tutorial.GetParts().transmissionText->PlainText().find("Mission Control"), std::string::npos);
    EXPECT_FALSE(service->GetMenu<SharedMenu>().GetIntroductionSequence()->IsActiveSelf()) << "the sequence is over";
}

// Past the introduction the hand points at the first deposit, and a tap there still reaches the world.
TEST_F(GameSceneScreenshotTest, TheHandPointsAtTheFirstDeposit)
{
    ASSERT_TRUE(gl.Ready()) << "no GL context on the offscreen driver: " << gl.error;
    ASSERT_NE(content, nullptr);
    content->config->SetTutorialData(tutorials);
    driver.Boot("Game");
    driver.Advance(2.5);
    service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->Deposits.empty());
    auto& tutorial = service->GetMenu<tutorial_walk::TutorialMenu>();
    // The indicator may be missing or present but hidden; both count as not pointing yet.
    auto pointing = [&] { return tutorial.Indicator(0) != nullptr && tutorial.Indicator(0)->IsActiveInHierarchy(); };
    for (double t = 0.0; t < 60.0 && !pointing(); t += 0.1)
    {
        driver.Advance(0.1);
        // Brings the rectangles up to date, because the tap below is aimed at a node's place on
        // the screen.
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
        if (tutorial_walk::AsksForATap(tutorial))
        {
            // Answers each text box as a player would; otherwise the tutorial would stay at the
            // first one and never reach the hand.
            engine::testing::Tap(driver, *tutorial.SceneObject().Find("Content/_tapAnywhere"));
        }
    }
    ASSERT_TRUE(pointing()) << tutorial_walk::Describe(tutorial);
    driver.Advance(1.5); // the camera's flight to the deposit ends
    engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
    Shot("tutorial_hand_on_deposit");
    EXPECT_FALSE(tutorial.IsCameraHeld());
    const glm::vec2 deposit = OnScreen(state->Deposits[0]->Position);
    const auto hand = engine::RequireRect(*tutorial.Indicator(0)).ScreenRect();
    // Compares the middle of the hand with the deposit: a rectangle at x 100 with width 40 has its
    // middle at 120. A quarter of the screen's width is allowed, so 180 pixels on a screen 720
    // wide.
    EXPECT_LT(glm::distance(glm::vec2(hand.x + hand.width * 0.5f, hand.y + hand.height * 0.5f), deposit),
              0.25f * static_cast<float>(Width))
        << "the hand is near the deposit";
    // Only asks what lies under the point and sends no tap, so the game's state stays as it is.
    EXPECT_EQ(engine::testing::HitAt(driver, deposit), nullptr) << "neither the hand nor the overlay takes the tap";
}
} // namespace
