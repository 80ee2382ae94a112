// The production buildings' working look, from the main thread and from replay steps.
#include "engine/render/scene/particle_emitter.h"
#include "game/state/recipe_state.h"
#include "view/world/building_effects.h"
#include "world_fixture.h"

namespace
{
using Dravik::State::RecipeState;
using Dravik::View::SmelterBuildingEffects;

// Builds a smelter by hand: one node with a smoke emitter child and a glow child, both wired into
// the effects component. The state holds two alloy recipes and one item recipe, so the tests can
// tell the smelter's own events from another building's.
class BuildingEffectsTest : public world_test::WorldFixture
{
protected:
    void SetUp() override
    {
        state.Production.Smelting.push_back(std::make_unique<RecipeState>("AID"));
        state.Production.Smelting.push_back(std::make_unique<RecipeState>("AID"));
        state.Production.Crafting.push_back(std::make_unique<RecipeState>("IID"));
        RegisterState();
        driver.Boot(
            [this](engine::Scene& scene)
            {
                engine::Node& node = scene.CreateNode("Smelter");
                smoke = &node.AddChild("Smoke").AddComponent<engine::ParticleEmitter>();
                glow = &node.AddChild("Glow");
                effects = &node.AddComponent<SmelterBuildingEffects>();
                effects->smokeParticleSystem = smoke;
                effects->objectsToToggle.push_back(glow);
            });
        driver.Step();
    }
    void SetWorking(RecipeState& recipe, bool working)
    {
        // The flag is written before the event is raised, so a handler that reads the recipe sees
        // the new value.
        recipe.Working = working;
        Events().Production.OnWorkingStateChanged(&recipe);
    }
    // On and Off are not opposites: with the smoke running but the glow hidden both are false, so
    // a half-applied switch fails either expectation.
    bool On() const { return effects->IsActive() && smoke->IsEmitting() && glow->IsActiveSelf(); }
    bool Off() const { return !effects->IsActive() && !smoke->IsEmitting() && !glow->IsActiveSelf(); }

    RecipeState& Alloy(int i) { return *state.Production.Smelting[static_cast<std::size_t>(i)]; }
    RecipeState& Item() { return *state.Production.Crafting[0]; }

    engine::ParticleEmitter* smoke = nullptr;
    engine::Node* glow = nullptr;
    SmelterBuildingEffects* effects = nullptr;
};

TEST_F(BuildingEffectsTest, SmokesWhileAnyAlloyRecipeWorks)
{
    EXPECT_TRUE(Off());
    SetWorking(Item(), true);
    EXPECT_TRUE(Off()) << "an item recipe lit the smelter";
    SetWorking(Alloy(0), true);
    SetWorking(Alloy(1), true);
    EXPECT_TRUE(On());
    SetWorking(Alloy(0), false);
    EXPECT_TRUE(On()) << "the other alloy recipe still works";
    // The flag is cleared directly so that the cancel event alone has to switch the effects off.
    // No frame is stepped, because on the main thread the change is expected at once.
    Alloy(1).Working = false;
    Events().Production.OnCanceled(&Alloy(1));
    EXPECT_TRUE(Off());
}

TEST_F(BuildingEffectsTest, AReplayEventIsAppliedInTheNextFrameEvenAfterAnotherBuildingsEvent)
{
    {
        // The guard needs a name: a temporary would end with its own statement, and the event
        // would then run as the main thread.
        auto replay = mainThread.AsWorker();
        SetWorking(Alloy(0), true);
    }
    EXPECT_TRUE(Off()) << "a replay step touched the scene";
    // A main-thread event of the crafter before the frame must not lose the pending refresh.
    SetWorking(Item(), true);
    driver.Step();
    EXPECT_TRUE(On());
    {
        auto replay = mainThread.AsWorker();
        SetWorking(Alloy(0), false);
    }
    driver.Step();
    EXPECT_TRUE(Off());
}
} // namespace
