// What the menu service waits for, built small: a camera straight above the planet's plane, the planet container
// at the origin and the scene root. Registering them lets the service start up, load its groups and register.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/scene/camera.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/testing/ui_driver.h"
#include "framework/services/service_locator.h"
#include "ui/shell/menu_service.h"
#include "view/camera/main_camera.h"
#include "view/world/game_component.h"

#include <glm/gtc/quaternion.hpp>
#include <memory>

namespace ScreenTests
{
class MenuWorld
{
public:
    static constexpr int ScreenWidth = 1080;
    static constexpr int ScreenHeight = 1920;

    // Builds the world and the menu service in the driver's scene; the camera looks down from `cameraAt`.
    Dravik::UI::MenuService& Build(engine::testing::Driver& driver, engine::Canvas& canvas, engine::EventSystem& events,
                                   const engine::AssetDatabase& assets, const engine::PrefabRegistry& prefabs,
                                   glm::vec3 cameraAt = {0.0f, 40.0f, 0.0f})
    {
        engine::Scene& scene = driver.GetScene();
        driver.GetEngine().Get<engine::Input>()->SetScreenSize(ScreenWidth, ScreenHeight);
        engine::Node& cameraNode = scene.CreateNode("Main Camera");
        cameraNode.SetLocalPosition(cameraAt);
        cameraNode.SetLocalRotation(glm::quatLookAt(glm::vec3(0, -1, 0), glm::vec3(0, 0, -1)));
        camera = &cameraNode.AddComponent<engine::Camera>();
        camera->SetViewport({ScreenWidth, ScreenHeight});
        camera->isMain = true;
        mainCamera = &cameraNode.AddComponent<Dravik::View::MainCamera>();
        planet = &scene.CreateNode("PlanetContainer");
        Dravik::View::GameComponent::Setup setup;
        setup.planetContainer = planet;
        gameComponent = std::make_unique<Dravik::View::GameComponent>(std::move(setup));
        service = &scene.CreateNode("MenuService")
                       .AddComponent<Dravik::UI::MenuService>(
                           Halbrook::UI::MenuManager::Setup{&canvas, &events, &assets, &prefabs});
        auto& registry = Corvane::Services::ServiceLocator::Instance();
        registry.RegisterInstance<Dravik::View::GameComponent>(gameComponent.get());
        registry.RegisterInstance<Dravik::View::MainCamera>(mainCamera);
        return *service;
    }

    // Where a finger goes to tap what is drawn at the point.
    glm::vec2 FingerFor(glm::vec3 planetPoint) const
    {
        const glm::vec3 p = camera->WorldToScreenPoint(planetPoint);
        return {p.x, p.y};
    }

    engine::Camera* camera = nullptr;
    Dravik::View::MainCamera* mainCamera = nullptr;
    engine::Node* planet = nullptr;
    std::unique_ptr<Dravik::View::GameComponent> gameComponent;
    Dravik::UI::MenuService* service = nullptr;
};
} // namespace ScreenTests
