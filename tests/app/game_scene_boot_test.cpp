// The program's own scene "Game", booted headless on the real data: the world, the menu service and the screens
// come up together, and a tap on a deposit in the world opens its screen.
#include "engine/render/scene/camera.h"
#include "engine/ui/button.h"
#include "game/config/game_config.h"
#include "game/core/game_session.h"
#include "game/data/deposit_data.h"
#include "game/state/game_state.h"
#include "game/state/tutorial_state.h"
#include "game_scene_fixture.h"
#include "tutorial_walk.h"
#include "ui/hud/shared_menu.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/shell/menu_service.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"

#include <gtest/gtest.h>

namespace
{
using Corvane::Services::ServiceLocator;

using GameSceneBootTest = GameSceneTests::GameSceneFixture;

// The tap goes in as a screen position, so the whole path is covered: the camera projects the
// deposit, the UI lets the tap through, and the world finds the deposit, buys it and opens its
// screen.
TEST_F(GameSceneBootTest, TheMenuServiceComesUpAndATapOnADepositOpensItsScreen)
{
    ASSERT_NE(content, nullptr);
    driver.Boot("Game");
    driver.Step(10);
    auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    ASSERT_NE(service, nullptr) << "the menu service registers once the scene root, state, config and camera are";
    ASSERT_TRUE(service->IsReady());

    auto* state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    ASSERT_NE(state, nullptr);
    ASSERT_FALSE(state->Deposits.empty()) << "a new game places its first deposits";
    engine::Camera* camera = system->MainCamera();
    ASSERT_NE(camera, nullptr);
    // The cheapest deposit of a new game is affordable, so its tap opens its screen. Fly the camera to it first:
    // the first deposits stand around the base, not all of them on screen.
    Dravik::State::DepositState& first = *state->Deposits.front();
    auto* mainCamera = ServiceLocator::Instance().Resolve<Dravik::View::MainCamera>();
    ASSERT_NE(mainCamera, nullptr);
    mainCamera->MoveCameraOnDeposit(first.Position);
    // The flight takes time, and a position projected while the camera still moves would be out of
    // date by the time of the tap. Three seconds are allowed, and the next check confirms that it
    // has landed.
    driver.Advance(3.0);
    ASSERT_FALSE(mainCamera->IsFlying());
    const glm::vec3 screen = camera->WorldToScreenPoint(first.Position);
    // A point behind the camera can also project to coordinates inside the screen, so depth is
    // checked before the 720 by 1280 bounds.
    ASSERT_GT(screen.z, 0.0f);
    ASSERT_TRUE(screen.x > 0 && screen.x < 720 && screen.y > 0 && screen.y < 1280) << screen.x << "," << screen.y;
    engine::Node* hit = engine::testing::Tap(driver, glm::vec2(screen.x, screen.y));
    EXPECT_EQ(hit, nullptr) << "the tap lands on the world, not on a screen: " << (hit ? hit->Path() : "");
    // The tap is only queued work for the world and the menus; thirty frames let the purchase and
    // the opening play out.
    driver.Step(30);
    EXPECT_TRUE(service->GetMenu<Dravik::UI::Menus::DepositMenu>().IsOpen()) << "the deposit screen opens";
    EXPECT_TRUE(first.Active) << "the tap on an affordable deposit buys it, and it starts mining";
}
} // namespace

namespace
{
// No camera flight is needed here, because the base has to be in view right after the boot; that
// is checked before the tap.
TEST_F(GameSceneBootTest, ATapOnTheBaseOpensTheResourcesScreen)
{
    ASSERT_NE(content, nullptr);
    driver.Boot("Game");
    driver.Step(10);
    auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    ASSERT_NE(service, nullptr);
    engine::Camera* camera = system->MainCamera();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 screen = camera->WorldToScreenPoint(content->config->ShipPosition());
    ASSERT_TRUE(screen.x > 0 && screen.x < 720 && screen.y > 0 && screen.y < 1280) << "the base is in view at start";
    EXPECT_EQ(engine::testing::Tap(driver, glm::vec2(screen.x, screen.y)), nullptr);
    driver.Step(30);
    EXPECT_TRUE(service->GetMenu<Dravik::UI::Menus::ResourcesMenu>().IsActive()) << "the resources screen opens";
    // Compared by address: the screen must be the service's current menu, not merely active
    // beneath another one.
    EXPECT_EQ(service->CurrentMenu(), &service->GetMenu<Dravik::UI::Menus::ResourcesMenu>());
}
} // namespace

namespace
{
TEST_F(GameSceneBootTest, ANewGameWalksTheIntroductionAndTheFirstDepositTutorialByTapsAndSavesThem)
{
    ASSERT_NE(content, nullptr);
    // Has to come before the boot, as the tutorial system builds its states and arms its triggers
    // from the configured list.
    content->config->SetTutorialData(tutorials);
    ASSERT_GE(tutorials.size(), 2u);
    driver.Boot("Game");
    driver.Step(10);
    auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    auto* state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(state, nullptr);
    engine::Camera* camera = system->MainCamera();
    ASSERT_NE(camera, nullptr);
    auto& hud = service->GetMenu<Dravik::UI::Menus::SharedMenu>();
    engine::Node& settingsButton = hud.GetParts().settingsBtn->GetNode();
    EXPECT_FALSE(hud.GetParts().topBar->IsActiveSelf()) << "the bars wait for the introduction";
    EXPECT_TRUE(service->GetMenu<tutorial_walk::TutorialMenu>().IsIntroductionRunning());

    // Tests for a missing list and a short one before indexing, so it answers false while the
    // states do not exist yet. The list is read anew on each call, because the system may create
    // or grow it during the walk.
    auto complete = [state](std::size_t i)
    { return state->Tutorials && state->Tutorials->size() > i && (*state->Tutorials)[i]->IsComplete; };
    // The walk ends when the condition holds. It is asserted, since the checks below describe the
    // game just after the first tutorial.
    ASSERT_TRUE(tutorial_walk::PlayUntil(driver, *service, *camera, [&] { return complete(0); }))
        << "the introduction was not finished by taps";
    EXPECT_TRUE(state->Deposits[0]->Active) << "it ends with the first deposit bought";
    EXPECT_TRUE(hud.GetParts().topBar->IsActiveSelf()) << "the bars come in";
    // Between the two tutorials the bars are shown but this button is not, which proves that they
    // are released separately.
    EXPECT_FALSE(settingsButton.IsActiveSelf());
    ASSERT_TRUE(tutorial_walk::PlayUntil(driver, *service, *camera, [&] { return complete(1); }))
        << "the first-deposit tutorial was not finished by taps";
    // A minimum, so a walk that buys further upgrades on its way still passes.
    EXPECT_GE(state->Deposits[0]->MineRateLevel, 2) << "its upgrade was bought";
    driver.Advance(3.0);
    EXPECT_TRUE(settingsButton.IsActiveSelf()) << "the HUD's buttons come in after the second tutorial";

    auto* game = ServiceLocator::Instance().Resolve<Dravik::View::GameComponent>();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->Session()->SaveState());
    // Load returns a separate GameState, so the checks below read what was written to the save and
    // not the live objects, which would pass even if nothing had been stored.
    std::unique_ptr<Dravik::State::GameState> saved = game->Session()->SaveSystem().Load<Dravik::State::GameState>();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->Tutorials && saved->Tutorials->size() >= 2u);
    EXPECT_TRUE((*saved->Tutorials)[0]->IsComplete);
    EXPECT_TRUE((*saved->Tutorials)[1]->IsComplete);
    EXPECT_FALSE(saved->ShowIntroduction) << "the introduction plays once per player";
}
} // namespace

namespace
{
// A player taps the text itself: a tap on the transmission box is a tap anywhere, first finishing the typing, then
// taking the step on.
TEST_F(GameSceneBootTest, ATapOnTheTransmissionBoxCountsAsATapAnywhere)
{
    ASSERT_NE(content, nullptr);
    content->config->SetTutorialData(tutorials);
    driver.Boot("Game");
    driver.Step(10);
    auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    auto* state = ServiceLocator::Instance().Resolve<Dravik::State::GameState>();
    ASSERT_NE(service, nullptr);
    ASSERT_NE(state, nullptr);
    auto& tutorial = service->GetMenu<tutorial_walk::TutorialMenu>();
    // The introduction is excluded, as this test is about the ordinary overlay while its text is
    // still being typed.
    auto typing = [&] { return tutorial.IsActive() && !tutorial.IsIntroductionRunning() && tutorial.IsChangingText(); };
    // Advances in tenths of a second to catch the typing soon after it begins; a longer stride
    // could step over a short text. Gives up after 30 simulated seconds, and the assertion then
    // describes the overlay.
    for (double t = 0.0; t < 30.0 && !typing(); t += 0.1)
    {
        driver.Advance(0.1);
    }
    ASSERT_TRUE(typing()) << tutorial_walk::Describe(tutorial);
    // The tap is aimed by the box's rectangle, so the layout is brought up to date after the
    // overlay has just changed.
    engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
    engine::Node& box = *tutorial.GetParts().transmissionTextBox;
    // Taken only now, because steps may have passed while waiting; the two taps are measured
    // against this value.
    const std::int32_t step = (*state->Tutorials)[0]->CurrentTutorialStep;

    engine::Node* hit = engine::testing::Tap(driver, box);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "_tapAnywhere") << "the box took the tap: " << hit->Path();
    EXPECT_FALSE(tutorial.IsChangingText()) << "the first tap shows the whole text";
    EXPECT_EQ((*state->Tutorials)[0]->CurrentTutorialStep, step);
    // The pause keeps the two taps apart, and the step number was checked before it, so the first
    // tap alone is shown not to advance the step.
    driver.Advance(0.5);
    engine::testing::Tap(driver, box);
    driver.Advance(0.5);
    EXPECT_EQ((*state->Tutorials)[0]->CurrentTutorialStep, step + 1) << "the second tap takes the step on";
}
} // namespace

namespace
{
// A new pointer replaces one still flying the camera: the old hand never comes up when its flight would have ended.
TEST_F(GameSceneBootTest, ANewPointerStopsTheOneStillFlyingTheCamera)
{
    ASSERT_NE(content, nullptr);
    content->config->SetTutorialData(tutorials);
    driver.Boot("Game");
    driver.Step(10);
    auto* service = ServiceLocator::Instance().Resolve<Dravik::UI::MenuService>();
    ASSERT_NE(service, nullptr);
    auto& tutorial = service->GetMenu<tutorial_walk::TutorialMenu>();
    // Waits for the tutorial to ask for a tap, so the pointers requested below start from a step
    // that is waiting for the player.
    for (double t = 0.0; t < 30.0 && !tutorial_walk::AsksForATap(tutorial); t += 0.1)
    {
        driver.Advance(0.1);
    }
    ASSERT_TRUE(tutorial_walk::AsksForATap(tutorial)) << tutorial_walk::Describe(tutorial);
    using Dravik::Tutorial::PressIndicatorType;
    // Indicators are looked up by number, so the enum values are converted once for the checks at
    // the end.
    const int deposit = static_cast<int>(PressIndicatorType::FirstDeposit);
    const int ship = static_cast<int>(PressIndicatorType::MotherShip);

    tutorial.ShowPressIndicator(PressIndicatorType::FirstDeposit);
    // Three frames are enough to start the flight but not to finish it; the held camera proves
    // that the second request arrives in the middle of the first.
    driver.Step(3);
    ASSERT_TRUE(tutorial.IsCameraHeld()) << "the camera flies to the deposit first";
    tutorial.ShowPressIndicator(PressIndicatorType::MotherShip);
    driver.Advance(2.5);
    ASSERT_NE(tutorial.Indicator(ship), nullptr);
    EXPECT_TRUE(tutorial.Indicator(ship)->IsActiveSelf()) << "the new hand shows";
    EXPECT_FALSE(tutorial.Indicator(deposit)->IsActiveSelf()) << "the old pointer was stopped in its flight";
    // False although the ship's hand is visible: the state covers the work of bringing a pointer
    // up, not the hand that stays afterwards.
    EXPECT_FALSE(tutorial.IsPointing());
}
} // namespace
