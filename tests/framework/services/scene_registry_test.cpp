/*
 * Checks how a process-wide service registry is exchanged when scenes change, by letting scene
 * builders, unload handlers, loaded handlers and a self-registering component report what they see
 * into one ordered list. The link is attached to the scene collection before the first load;
 * loading a second scene then has to run the unload handlers, swap the registry, build, and
 * announce the loaded scene, in that order. A second test registers components through a helper
 * component and looks them up by type and id. The registry is a singleton, so the fixture resets
 * it around each test.
 */
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "framework/services/component_register.h"
#include "framework/services/scene_registry_link.h"
#include "framework/services/service_locator.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using Corvane::Services::ComponentRegister;
using Corvane::Services::SceneRegistryLink;
using Corvane::Services::ServiceLocator;

// A scene object that registers itself when created, as the game's scene services do.
struct Beacon : engine::Component
{
    explicit Beacon(std::string scene) : scene(std::move(scene)) {}
    // The registry gets a raw pointer to this component under the default id, so a second scene's
    // beacon could not register while the first one's entry was still there.
    void Awake() override { ServiceLocator::Instance().RegisterInstance<Beacon>(this); }
    std::string scene;
};

struct Lens : engine::Component
{
};

class SceneRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { ServiceLocator::Reset(); }
    void TearDown() override { ServiceLocator::Reset(); }
};

TEST_F(SceneRegistryTest, SceneChangeReplacesTheRegistryBetweenUnloadAndTheNewScenesObjects)
{
    engine::Engine engine;
    SceneRegistryLink link(engine.Scenes());
    std::vector<std::string> order;
    auto build = [&](const std::string& name)
    {
        return [&order, name](engine::Scene& scene)
        {
            // The lookup runs before this scene adds its own beacon, so finding one here would
            // mean the previous scene's registry is still in place.
            order.push_back("build " + name +
                            (ServiceLocator::Instance().HasService<Beacon>() ? " sees a beacon" : " sees none"));
            scene.CreateNode("beacon").AddComponent<Beacon>(name);
        };
    };
    engine.Scenes().Register("First", build("First"));
    engine.Scenes().Register("Game", build("Game"));
    link.AddSceneUnloaded(
        [&](const std::string& scene)
        {
            order.push_back("unloaded " + scene +
                            (ServiceLocator::Instance().HasService<Beacon>() ? " with the old registry" : " too late"));
        });
    engine.Scenes().AddSceneLoaded(
        [&](engine::Scene&)
        {
            Beacon* beacon = ServiceLocator::Instance().Resolve<Beacon>();
            order.push_back("loaded, beacon of " + (beacon != nullptr ? beacon->scene : std::string("nothing")));
        });

    engine.Scenes().LoadImmediately("First");
    engine.Scenes().LoadImmediately("Game");
    // Loading First leaves no unloaded entry because no scene came before it.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "build First sees none",
                         "loaded, beacon of First",
                         "unloaded First with the old registry",
                         "build Game sees none",
                         "loaded, beacon of Game",
                     }));
}

TEST_F(SceneRegistryTest, ComponentRegisterRegistersItsComponentUnderItsRuntimeType)
{
    engine::Engine engine;
    engine.Scenes().Register("Game",
                             [](engine::Scene& scene)
                             {
                                 engine::Node& camera = scene.CreateNode("camera");
                                 Lens& lens = camera.AddComponent<Lens>();
                                 // The component is handed over as a pointer, and the key comes
                                 // from the object's dynamic type: Lens, not engine::Component, as
                                 // the HasService check below confirms.
                                 camera.AddComponent<ComponentRegister>(&lens);
                                 engine::Node& minimap = scene.CreateNode("minimap");
                                 Lens& small = minimap.AddComponent<Lens>();
                                 minimap.AddComponent<ComponentRegister>(&small, "minimap");
                                 minimap.AddComponent<ComponentRegister>(nullptr, "empty");
                             });
    engine::Scene& scene = engine.Scenes().LoadImmediately("Game");
    ServiceLocator& services = ServiceLocator::Instance();
    EXPECT_EQ(services.Resolve<Lens>(), scene.Find("camera")->GetComponent<Lens>());
    EXPECT_EQ(services.Resolve<Lens>("minimap"), scene.Find("minimap")->GetComponent<Lens>());
    EXPECT_FALSE(services.HasService<engine::Component>());
    EXPECT_FALSE(services.HasService<Lens>("empty"));
}
} // namespace
