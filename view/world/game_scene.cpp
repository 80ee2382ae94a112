/*
 * Assembles the game scene in code and returns its root component. The look values drive the
 * camera, the sun takes the default lighting direction, and the world node receives containers for
 * the planet, the base, the deposit points and the fog. The nodes reach GameComponent through its
 * Setup, so they are created first and the root last. The camera and the fog are also tied
 * together by a callback that limits the view to revealed ground.
 */
#include "view/world/game_scene.h"

#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/math/color.h"
#include "engine/render/lighting.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_assets.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "framework/widgets/i_notch_camera.h"
#include "game/config/game_config.h"
#include "game/core/settings_data.h"
#include "view/camera/main_camera.h"
#include "view/world/fog_of_war_component.h"
#include "view/world/game_component.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace Dravik::View
{
namespace
{
// Where a deposit stands when the designer gave it an angle range: the range is walked with the golden ratio by
// tier, so the deposits of one quadrant fan out instead of lining up on one ray.
glm::vec3 PlacementPoint(const Data::DepositData& deposit, float distanceScale)
{
    // A deposit without ranges may stand anywhere on the circle. When it has several ranges, just
    // the first one counts.
    float minAngle = 0.0f;
    float maxAngle = 360.0f;
    if (!deposit.AngleRanges().empty())
    {
        minAngle = deposit.AngleRanges().front().min;
        maxAngle = deposit.AngleRanges().front().max;
    }
    // Stays in 0 to 1 and jumps with the level: level 1 gives 1.118, so 0.118; level 2 gives
    // 1.736, so 0.736; level 3 gives 2.354, so 0.354.
    float fraction = std::fmod(0.5f + 0.618034f * static_cast<float>(deposit.Level()), 1.0f);
    // Uses the middle 70 percent of the range, which keeps deposits off its borders. For a range
    // of 0 to 90 degrees, level 1 lands at about 20.9 and level 2 at about 59.9.
    float degrees = minAngle + (maxAngle - minAngle) * (0.15f + 0.7f * fraction);
    float radians = glm::radians(degrees);
    float distance = deposit.Distance() * distanceScale;
    // The angle runs from the X axis towards Z on the ground plane, so the height is zero.
    return {distance * std::cos(radians), 0.0f, distance * std::sin(radians)};
}
} // namespace

GameComponent& GameScene::Build(engine::Scene& scene, const Options& options)
{
    WorldLook look = WorldLook::Load();

    engine::Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetLocalPosition(look.camera.position);
    // The position and the target must differ, and the view must not point straight up or down, or
    // no valid rotation comes out.
    cameraNode.SetLocalRotation(
        glm::quatLookAt(glm::normalize(look.camera.lookAt - look.camera.position), glm::vec3(0, 1, 0)));
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = look.camera.fieldOfView;
    camera.farPlane = 600.0f;
    // The parsed colours are dereferenced unchecked, so an edited string must stay in a form
    // FromHex accepts.
    camera.background = engine::BackgroundGradient{engine::Color::FromHex("#0B1026")->ToVec4(),
                                                   engine::Color::FromHex("#1B2350")->ToVec4()};
    auto& mainCamera = cameraNode.AddComponent<MainCamera>();
    mainCamera.inertia = look.camera.inertia;
    mainCamera.TouchDragSpeedInputThreshold = look.camera.dragThreshold;
    mainCamera.zoomMin = look.camera.zoomMin;
    mainCamera.zoomMax = look.camera.zoomMax;
    mainCamera.zoomSpeed = look.camera.zoomSpeed;
    mainCamera.minX = look.camera.minX;
    mainCamera.maxX = look.camera.maxX;
    mainCamera.minZ = look.camera.minZ;
    mainCamera.maxZ = look.camera.maxZ;
    // One component is registered under two types: GameView resolves it as MainCamera, while other
    // code can ask for the notch interface alone.
    Corvane::Services::ServiceLocator::Instance().RegisterInstance<MainCamera>(&mainCamera);
    Corvane::Services::ServiceLocator::Instance().RegisterInstance<UI::INotchCamera>(&mainCamera);

    engine::Node& sun = scene.CreateNode("Sun");
    sun.SetLocalRotation(glm::quatLookAt(glm::normalize(engine::Lighting{}.direction), glm::vec3(0, 1, 0)));
    sun.AddComponent<engine::DirectionalLight>();

    engine::Node& world = scene.CreateNode("World");
    engine::Node& planet = world.AddChild("PlanetContainer");
    engine::Node& base = world.AddChild("BaseContainer");
    engine::Node& points = world.AddChild("DepositsPositionContainer");
    if (options.config != nullptr)
    {
        for (const Data::DepositData* deposit : options.config->Deposits())
        {
            // The point carries the deposit's name. GameComponent passes this container to
            // LoadState.
            points.AddChild(deposit->Name())
                .SetLocalPosition(PlacementPoint(*deposit, options.config->DistanceScale()));
        }
    }
    engine::Node& fog = world.AddChild("FogOfWarContainer");
    // The camera stays over explored ground: the revealed part of the active tier's fog.
    mainCamera.exploredArea = [layers = engine::Handle<engine::Node>(&fog)]() -> std::optional<MainCamera::GroundArea>
    {
        // The callback keeps a handle instead of a reference, so it can tell when the fog node is
        // gone and report no limit.
        if (!layers)
        {
            return std::nullopt;
        }
        for (const engine::Node& layer : layers->Children())
        {
            const auto* component = layer.GetComponent<FogOfWarComponent>();
            MainCamera::GroundArea area;
            // The first active layer with a ready component and some revealed bounds decides.
            // RevealedBounds fills the area, which is used only when the call succeeds.
            if (layer.IsActiveInHierarchy() && component != nullptr && component->Ready() &&
                component->RevealedBounds(area.min, area.max))
            {
                return area;
            }
        }
        return std::nullopt;
    };
    fog.SetLocalPosition({0.0f, look.fog.height, 0.0f});
    engine::Material veil;
    veil.kind = engine::MaterialKind::UnlitTransparent;
    glm::vec4 fogColor = look.Color("fog");
    for (int tier = 0; tier < look.fog.tiers; ++tier)
    {
        engine::Node& layer = fog.AddChild("Tier " + std::to_string(tier));
        // Every layer starts inactive. GameComponent hands the container to the state as
        // fogOfWarRoot and then calls UpdateFogOfWar.
        layer.SetActive(false);
        // The vertex colours are black with alpha 0 or 1; the material gives the veil its tone and depth.
        veil.color = {1.0f, 1.0f, 1.0f, fogColor.a};
        auto& renderer = layer.AddComponent<engine::MeshRenderer>(0, veil);
        renderer.SetColor({glm::vec3(fogColor), 1.0f});
        auto& component = layer.AddComponent<FogOfWarComponent>();
        // Each tier's lattice has its own vertex count, so the saved bits start afresh on a new tier.
        component._meshSize = {look.fog.columns + tier, look.fog.rows};
        // Column count times scale stays the same on every tier. With 40 columns and a scale of 2,
        // tier 2 has 42 columns at about 1.905, and both products are 80.
        component._scale =
            look.fog.scale * static_cast<float>(look.fog.columns) / static_cast<float>(look.fog.columns + tier);
        // Tier 0 uses the plain radius, and each further tier adds radiusPerTier once.
        component._radius = look.fog.radius + look.fog.radiusPerTier * static_cast<float>(tier);
        component._offset = {0, 0};
    }

    // Before the scene root, so the player is registered when the root starts the music.
    engine::Node& sound = scene.CreateNode("SoundSystem");
    SoundSystem::SoundSystemBankManager::Setup player;
    player.unusedAudioParent = &sound.AddChild("UnusedAudio");
    if (options.assets != nullptr)
    {
        player.listSoundType = SoundSystem::SoundAssets::Banks(*options.assets);
    }
    player.settings = options.settings;
    sound.AddComponent<SoundSystem::SoundSystemBankManager>(std::move(player));

    GameComponent::Setup setup;
    setup.config = options.config;
    setup.settings = options.settings;
    setup.dataFolder = options.dataFolder;
    setup.look = look;
    setup.camera = &camera;
    setup.planetContainer = &planet;
    setup.baseContainer = &base;
    setup.depositsPositionContainer = &points;
    setup.fogOfWarContainer = &fog;
    // The scene's node owns the component, so the returned reference is good only while that node
    // lives.
    return scene.CreateNode("GameComponent").AddComponent<GameComponent>(std::move(setup));
}
} // namespace Dravik::View
