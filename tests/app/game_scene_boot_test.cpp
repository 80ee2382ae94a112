// The program's own scene "Game", booted headless on the real data: the world, the menu service and the screens
// come up together, and a tap on a deposit in the world opens its screen.
#include "engine/render/scene/camera.h"
#include "game/config/game_config.h"
#include "game/data/deposit_data.h"
#include "game/state/game_state.h"
#include "game_scene_fixture.h"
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
    driver.Advance(3.0);
    ASSERT_FALSE(mainCamera->IsFlying());
    const glm::vec3 screen = camera->WorldToScreenPoint(first.Position);
    ASSERT_GT(screen.z, 0.0f);
    ASSERT_TRUE(screen.x > 0 && screen.x < 720 && screen.y > 0 && screen.y < 1280) << screen.x << "," << screen.y;
    engine::Node* hit = engine::testing::Tap(driver, glm::vec2(screen.x, screen.y));
    EXPECT_EQ(hit, nullptr) << "the tap lands on the world, not on a screen: " << (hit ? hit->Path() : "");
    driver.Step(30);
    EXPECT_TRUE(service->GetMenu<Dravik::UI::Menus::DepositMenu>().IsOpen()) << "the deposit screen opens";
    EXPECT_TRUE(first.Active) << "the tap on an affordable deposit buys it, and it starts mining";
}
} // namespace

namespace
{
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
    EXPECT_EQ(service->CurrentMenu(), &service->GetMenu<Dravik::UI::Menus::ResourcesMenu>());
}
} // namespace
