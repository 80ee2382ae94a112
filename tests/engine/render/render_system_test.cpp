// Scene components and the RenderSystem on an Engine, seen through the null renderer.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/scene/animation.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/directional_light.h"
#include "engine/render/scene/mesh_renderer.h"
#include "engine/render/scene/particle_emitter.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/world_sprite.h"
#include "engine/render/scene/world_text.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{
using namespace engine;

constexpr double Frame60 = 1.0 / 60.0;

// Sets up an engine with a render system that draws into a null renderer, which records what it is
// given. The order of the members matters: the system is built from the engine and the renderer,
// so it must come after both, and being destroyed in reverse order it goes before them.
class RenderSystemTest : public ::testing::Test
{
protected:
    Engine engine;
    NullRenderer renderer;
    RenderSystem system{engine, renderer, {720, 1280}};
    Scene& scene = engine.Scenes().Current();
    MeshId box = renderer.CreateMesh(ProceduralMesh::Box({1, 1, 1}, glm::vec4(1)));

    // Returns a reference to the component on the new node, so a test can go on changing the
    // camera, for instance its layer mask.
    Camera& AddCamera(const char* name, glm::vec3 position, bool main)
    {
        Node& node = scene.CreateNode(name);
        node.SetPosition(position);
        Camera& camera = node.AddComponent<Camera>();
        camera.isMain = main;
        return camera;
    }
};

TEST_F(RenderSystemTest, DrawsActiveRenderablesThroughTheMainCameraOnLayersItSees)
{
    // The camera not marked main is created first, so taking simply the first one found would fail
    // the test.
    AddCamera("Other", {50, 0, 0}, false);
    Camera& main = AddCamera("Main", {0, 2, 10}, true);
    // Clears the bit of layer 3 and keeps all the others.
    main.cullingMask = ~(1u << 3);
    Node& world = scene.CreateNode("World");
    world.SetPosition({1, 0, 0});
    Node& rock = world.AddChild("Rock");
    rock.SetLocalPosition({0, 0, -2});
    Material material;
    material.color = {0.5f, 1, 1, 1};
    rock.AddComponent<MeshRenderer>(box, material).SetColor({1, 0.5f, 1, 1});
    // Three boxes must stay away for different reasons: this one by its layer, the next by its
    // inactive node, the last by its disabled component. That leaves the rock as the single draw.
    Node& hidden = world.AddChild("Hidden");
    hidden.SetLayer(3);
    hidden.AddComponent<MeshRenderer>(box, Material{});
    Node& off = world.AddChild("Off");
    off.AddComponent<MeshRenderer>(box, Material{});
    off.SetActive(false);
    world.AddChild("Disabled").AddComponent<MeshRenderer>(box, Material{}).SetEnabled(false);

    // The system is never called directly; the engine's frame drives it.
    engine.Frame(Frame60);

    ASSERT_EQ(renderer.LastDraws().size(), 1u);
    const MeshDraw& draw = renderer.LastDraws()[0];
    // Column 3 of the matrix holds the translation: the parent's (1, 0, 0) plus the local (0, 0,
    // -2).
    EXPECT_EQ(glm::vec3(draw.world[3]), glm::vec3(1, 0, -2)) << "drawn with the world matrix, parent included";
    EXPECT_EQ(draw.material.color, glm::vec4(0.5f, 0.5f, 1, 1)) << "component colour multiplies the material's";
    EXPECT_EQ(renderer.LastCamera().position, glm::vec3(0, 2, 10)) << "the camera marked main is used";
    EXPECT_EQ(renderer.LastCamera().viewport, glm::ivec2(720, 1280));
    EXPECT_EQ(system.MainCamera(), &main);
    EXPECT_EQ(renderer.FramesEnded(), 1);
}

TEST_F(RenderSystemTest, OverlaysDrawAfterThe3DPassInOrderAndMayRemoveThemselves)
{
    AddCamera("Main", {0, 0, 10}, true);
    scene.CreateNode("Rock").AddComponent<MeshRenderer>(box, Material{});
    std::vector<std::string> calls;
    // Declared ahead of the overlay because the callback captures it by reference: the id is known
    // only once AddOverlay has returned, and the callback reads it later, during the frame.
    RenderSystem::OverlayId once = 0;
    // The overlays are added in the order 10, 0, -5 and must run from the lowest number up, so the
    // order of adding cannot pass by chance.
    system.AddOverlay([&](Renderer&, glm::ivec2) { calls.push_back("hud"); }, 10);
    once = system.AddOverlay(
        [&](Renderer&, glm::ivec2)
        {
            calls.push_back("once");
            system.RemoveOverlay(once);
        },
        0);
    system.AddOverlay(
        [&](Renderer& r, glm::ivec2 size)
        {
            calls.push_back("background ui");
            Quad2D quad;
            quad.rect = {0, 0, static_cast<float>(size.x), 10};
            r.DrawQuad(quad);
        },
        -5);

    engine.Frame(Frame60);
    // One overlay removed itself in the middle of the round, and the one after it must still be
    // called.
    EXPECT_EQ(calls, (std::vector<std::string>{"background ui", "once", "hud"}));
    // The rock accounts for the 3D pass and the quad drawn by the background overlay for the 2D
    // pass.
    EXPECT_EQ(renderer.Passes(), (std::vector<std::string>{"3d", "2d"}));
    calls.clear();
    engine.Frame(Frame60);
    EXPECT_EQ(calls, (std::vector<std::string>{"background ui", "hud"}));
}

TEST_F(RenderSystemTest, LightShinesAlongItsNodeAndDefaultsWithoutOne)
{
    AddCamera("Main", {0, 0, 10}, true);
    scene.CreateNode("Rock").AddComponent<MeshRenderer>(box, Material{});
    engine.Frame(Frame60);
    // Without a light in the scene the direction is that of a default-made Lighting.
    EXPECT_EQ(renderer.LastLighting().direction, Lighting{}.direction);

    Node& sun = scene.CreateNode("Sun");
    // A light shines along its node's -z axis. Turning by -90 degrees about x takes (0, 0, -1) to
    // (0, -1, 0).
    sun.SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    DirectionalLight& light = sun.AddComponent<DirectionalLight>();
    light.intensity = 0.5f;
    engine.Frame(Frame60);
    glm::vec3 direction = renderer.LastLighting().direction;
    EXPECT_NEAR(glm::distance(direction, glm::vec3(0, -1, 0)), 0.0f, 1e-5f) << "pointed straight down";
    EXPECT_FLOAT_EQ(renderer.LastLighting().intensity, 0.5f);
}

TEST_F(RenderSystemTest, AnimationDrivesItsNodeUntilTheClipEnds)
{
    Node& drill = scene.CreateNode("Drill");
    // A scale other than one, so that an animation writing a default scale would be noticed.
    drill.SetLocalScale({3, 3, 3});
    Animation& animation = drill.AddComponent<Animation>();
    AnimationClip bob;
    bob.name = "bob";
    bob.AddPositionKey(0.0f, {0, 0, 0});
    bob.AddPositionKey(1.0f, {0, 2, 0});
    animation.AddClip(bob);
    {
        LogCapture log;
        // An unknown clip name is reported by the return value and by an error naming it, not by
        // an exception.
        EXPECT_FALSE(animation.Play("spin"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "spin"));
    }
    EXPECT_TRUE(animation.Play("bob"));
    // Two quarter seconds reach the middle of the one-second clip, so y is half way from 0 to 2.
    engine.Frame(0.25);
    engine.Frame(0.25);
    EXPECT_NEAR(drill.LocalPosition().y, 1.0f, 1e-5f);
    EXPECT_EQ(drill.LocalScale(), glm::vec3(3, 3, 3)) << "no scale keys: the node keeps its scale";
    EXPECT_EQ(animation.PlayingClip(), "bob");
    // Takes the total to 1.5 s, past the end. The animation stops, and the node must stand at the
    // last key, neither beyond it nor back at the start.
    engine.Frame(1.0);
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_NEAR(drill.LocalPosition().y, 2.0f, 1e-5f);

    Node& second = scene.CreateNode("Second");
    Animation& automatic = second.AddComponent<Animation>();
    automatic.AddClip(bob);
    // The clip is added and named before the node's first frame, since Start looks it up there.
    automatic.playOnStart = "bob";
    engine.Frame(0.5);
    EXPECT_NEAR(second.LocalPosition().y, 1.0f, 1e-5f) << "played from Start, advanced in the same frame";
}

TEST_F(RenderSystemTest, ParticleEmitterDrawsWhileAliveScaledByQuality)
{
    AddCamera("Main", {0, 0, 10}, true);
    ParticleSettings puff;
    puff.burst = 10;
    puff.rate = 0;
    puff.duration = 0.1f;
    puff.lifetime = 0.5f;
    Node& node = scene.CreateNode("Puff");
    ParticleEmitter& emitter = node.AddComponent<ParticleEmitter>(puff);
    // Set before the first frame, because the emitter is started from there.
    emitter.playOnStart = true;

    engine.Frame(Frame60);
    EXPECT_EQ(renderer.LastBillboardCount(), 10);
    // With the frame above this makes 41 frames, about 0.68 s, longer than the 0.5 s a particle
    // lives.
    for (int i = 0; i < 40; ++i)
    {
        engine.Frame(Frame60);
    }
    EXPECT_FALSE(emitter.IsAlive());
    EXPECT_EQ(renderer.LastBillboardCount(), 0);

    // The quality is lowered before Play, so the new burst of 10 is emitted at the reduced scale.
    system.SetQuality(0);
    emitter.Play();
    engine.Frame(Frame60);
    EXPECT_EQ(renderer.LastBillboardCount(), 4) << "low quality emits about a third";
    // Levels past the top one are refused with an exception and not held to the nearest valid one.
    EXPECT_THROW(system.SetQuality(3), OutOfRangeError);
}

TEST_F(RenderSystemTest, WorldTextAndSpritesDrawThroughTheirHooks)
{
    AddCamera("Main", {0, 0, 10}, true);
    Node& label = scene.CreateNode("Label");
    label.AddComponent<WorldText>().text = "+120";
    Node& marker = scene.CreateNode("Marker");
    marker.SetLocalScale({2, 2, 2});
    marker.AddComponent<WorldSprite>().size = {0.5f, 0.25f};

    engine.Frame(Frame60); // no drawer yet: the text is skipped
    // The one billboard is the sprite; it needs no drawer, unlike the text.
    EXPECT_EQ(renderer.Stats().billboards, 1);
    std::vector<std::string> drawn;
    // The drawer receives the component and the camera of the frame, so the system itself need not
    // know how text is drawn. The position checked is that of the main camera.
    system.SetWorldTextDrawer(
        [&](Renderer&, const WorldText& text, const PerspectiveCamera& camera)
        {
            drawn.push_back(text.text);
            EXPECT_EQ(camera.position, glm::vec3(0, 0, 10));
        });
    engine.Frame(Frame60);
    EXPECT_EQ(drawn, std::vector<std::string>{"+120"});
}

TEST_F(RenderSystemTest, PresentsEveryFrameAndReportsScreenshotsItCannotTake)
{
    int presented = 0;
    system.SetPresent([&] { ++presented; });
    // The request merely stores the path; the attempt comes with the next frame, which is why the
    // log capture can start after it.
    system.RequestScreenshot(std::string(OREBIT_TEST_BUILD_DIR) + "/null.png");
    LogCapture log;
    engine.Frame(Frame60);
    // A second frame shows that the failed request was dropped: were it kept, a second error would
    // be logged.
    engine.Frame(Frame60);
    EXPECT_EQ(presented, 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "null.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "a screenshot is taken once";
}

TEST_F(RenderSystemTest, GoesAwayCleanlyBeforeItsEngine)
{
    {
        // Uses an engine of its own, because the fixture's system has to live as long as the
        // fixture.
        Engine other;
        NullRenderer otherRenderer;
        // Held by pointer so that the system can be destroyed while its engine lives on.
        // Constructing it is enough to make it available through the engine's Get.
        auto temporary = std::make_unique<RenderSystem>(other, otherRenderer, glm::ivec2(10, 10));
        EXPECT_EQ(other.Get<RenderSystem>(), temporary.get());
        temporary.reset();
        EXPECT_EQ(other.Get<RenderSystem>(), nullptr);
        // A hook left behind would call into the destroyed system here. No ended frame on the
        // renderer shows that nothing was drawn.
        other.Frame(Frame60); // the hook is gone with it
        EXPECT_EQ(otherRenderer.FramesEnded(), 0);
    }
}
} // namespace
