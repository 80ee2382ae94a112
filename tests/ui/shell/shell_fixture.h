// The world the shell needs, built small: a state and configuration with known hit spots, a top-down camera over
// the planet's plane, a canvas with the game's six layers, and the menu service with the shell's menus, the HUD,
// the deposit screen and a stand-in resources screen. Start() runs the service's start-up.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/field_reader.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/scene/camera.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing/ui_driver.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_assets.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"
#include "ui/hud/shared_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_service.h"
#include "ui/shell/menu_with_custom_animation.h"
#include "ui/shell/screen_frame.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeindex>
#include <vector>

namespace Dravik::UI::Menus
{
// Stands in for the resources screen, which another module builds; the service routes to it by name.
class ResourcesMenu : public MenuWithCustomAnimation, public ISwipeable
{
public:
    static engine::Node* Build(engine::Node& parent)
    {
        engine::Node& root = ScreenFrame::MainRoot(parent);
        auto& menu = root.AddComponent<ResourcesMenu>();
        ScreenFrame::SetUpMainScreen(menu, "Resources", "ships");
        return &root;
    }
};
} // namespace Dravik::UI::Menus

namespace ShellTests
{
class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture()
    {
        // Hit spots in planet space: the mothership at the centre, smelter and crafter up the screen, above where
        // the main screens cover the planet.
        const nlohmann::ordered_json values = {
            {"_shipPosition", {0, 0, 0}},
            {"shipRadius", 2.0},
            {"_smelterPosition", {-8, 0, -16}},
            {"_smelterRadius", 2.0},
            {"_crafterPosition", {8, 0, -16}},
            {"_crafterRadius", 2.0},
            {"_depositRadius", 1.5},
            {"_minerRadius", 1.0},
            {"_minerOffsetFromDeposit", {0, 0, 2}},
            {"_priceObjectRadius", 1.0},
            {"_depositPriceOffsetFromDeposit", {0, 0, -2}},
            {"_debugMenuPosition", {0, 0, 8}},
            {"_debugMenuRadius", 1.0},
            {"_planetChangeRank", 20},
        };
        configJson_ = values;
        engine::FieldReader reader(configJson_, std::string("shell_test_config"));
        game_.config.Read(reader);
        // Read replaces every list: the two introduction tutorials the HUD waits on come back.
        game_.config.SetTutorialData({&game_.intro, &game_.secondIntro});
        game_.near0.UpdateCost(20.0f);
        Registry().RegisterInstance<Dravik::Events::GameEvents>(&events_);
        Registry().RegisterInstance<Dravik::State::GameState>(&state_);
        assets_.SetRoot(OREBIT_SOURCE_DIR "/tests/ui/shell/data");
        Halbrook::UI::MenuAssets::Register(assets_);
        assets_.Load();
        Dravik::UI::Menus::RegisterShellMenus(prefabs_);
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        prefabs_.Register("ResourcesMenu", &Dravik::UI::Menus::ResourcesMenu::Build);
        statusChanges_ = events_.UI.MenuActiveStatusChange.Connect([this](std::type_index t) { changes.push_back(t); });
    }

    static Corvane::Services::ServiceLocator& Registry() { return tiny::TinyGame::Registry(); }

    // A deposit at a planet point.
    Dravik::State::DepositState& AddDeposit(glm::vec3 at, bool active)
    {
        auto deposit = std::make_unique<Dravik::State::DepositState>(&game_.near0, 0, state_, at);
        deposit->Initialize();
        deposit->Position = at;
        deposit->Purchased = active;
        deposit->Active = active;
        state_.Deposits.push_back(std::move(deposit));
        return *state_.Deposits.back();
    }

    // Boots the scene; the service starts once every awaited service is registered.
    void Start()
    {
        engine::Scene& scene = driver_.Boot([](engine::Scene&) {});
        engine::testing::EnsureUi(driver_);
        events_ui_ = engine::EventSystem::Current(driver_.GetEngine());
        driver_.GetEngine().Get<engine::Input>()->SetScreenSize(1080, 1920);
        engine::Node& cameraNode = scene.CreateNode("Main Camera");
        cameraNode.SetLocalPosition({0.0f, 40.0f, 0.0f});
        cameraNode.SetLocalRotation(glm::quatLookAt(glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)));
        camera_ = &cameraNode.AddComponent<engine::Camera>();
        camera_->SetViewport({1080, 1920});
        camera_->isMain = true;
        mainCamera_ = &cameraNode.AddComponent<Dravik::View::MainCamera>();
        planet_ = &scene.CreateNode("PlanetContainer");
        Dravik::View::GameComponent::Setup setup;
        setup.planetContainer = planet_;
        gameComponent_ = std::make_unique<Dravik::View::GameComponent>(std::move(setup));

        engine::Node& canvasNode = scene.CreateNode("Canvas");
        canvas_ = &canvasNode.AddComponent<engine::Canvas>();
        canvas_->SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
        service_ = &scene.CreateNode("MenuService")
                        .AddComponent<Dravik::UI::MenuService>(
                            Halbrook::UI::MenuManager::Setup{canvas_, events_ui_, &assets_, &prefabs_});
        Registry().RegisterInstance<Dravik::View::GameComponent>(gameComponent_.get());
        if (registerCamera_)
        {
            Registry().RegisterInstance<Dravik::View::MainCamera>(mainCamera_);
        }
        driver_.Step();
    }

    // The screen pixel over a planet point (camera straight above, so a plain projection).
    glm::vec2 ScreenOf(glm::vec3 planetPoint) const
    {
        const glm::vec3 p = camera_->WorldToScreenPoint(planetPoint);
        return {p.x, p.y};
    }
    // Where to put the finger to tap what is drawn at the planet point.
    glm::vec2 FingerFor(glm::vec3 target) const { return ScreenOf(target); }

    template <class T> T& Menu() { return service_->GetMenu<T>(); }
    std::vector<std::type_index> changes;
    bool registerCamera_ = true; // false: the test registers the camera itself

    nlohmann::ordered_json configJson_;
    tiny::TinyGame game_{true};
    Dravik::Events::GameEvents events_;
    Dravik::State::GameState state_;
    engine::testing::Driver driver_;
    engine::AssetDatabase assets_;
    engine::PrefabRegistry prefabs_;
    std::unique_ptr<Dravik::View::GameComponent> gameComponent_;
    engine::Camera* camera_ = nullptr;
    Dravik::View::MainCamera* mainCamera_ = nullptr;
    engine::Node* planet_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::EventSystem* events_ui_ = nullptr;
    Dravik::UI::MenuService* service_ = nullptr;
    Dravik::Events::Subscription statusChanges_;
};
} // namespace ShellTests
