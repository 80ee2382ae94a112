/*
 * Checks Instantiate, which copies a node with its children and components. The fixture boots a
 * scene with an inactive template whose component refers to one node inside the template and one
 * outside it. After a copy, the inside reference must lead to the copied node, the outside one
 * must stay, and Awake must wait until the copy becomes active. Copying must also fail without
 * leaving anything behind.
 */
#include "engine/core/clone_map.h"
#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>

namespace
{
using engine::Node;

// Points at a node inside its own template and at one outside it.
class Aimer : public engine::Clonable<Aimer>
{
public:
    engine::Handle<Node> inside;
    Node* outside = nullptr;
    int power = 0;
    std::string targetSeenInAwake;
    int awakes = 0;

    // The copied fields still point at the original's nodes when this runs. Remap returns the copy
    // of a node that was part of the copied subtree and leaves other references as they are, so
    // both fields can go through it without knowing which case applies.
    void OnCloned(const engine::CloneMap& map) override
    {
        inside = map.Remap(inside);
        outside = map.Remap(outside);
    }

protected:
    void Awake() override
    {
        ++awakes;
        // Records the path at the moment of waking, which shows whether the references had been
        // remapped by then.
        targetSeenInAwake = inside ? inside->Path() : "";
    }
};

// Does not derive from Clonable, so a subtree holding one cannot be copied.
class Plain : public engine::Component
{
};

class CloneTest : public ::testing::Test
{
protected:
    CloneTest()
    {
        driver.Boot(
            [this](engine::Scene& scene)
            {
                Node& world = scene.CreateNode("World");
                Node& templ = world.AddChild("Template");
                // Inactive before the component is added, so the template's own Awake never runs
                // and its count stays at 0.
                templ.SetActive(false);
                templ.SetLayer(5);
                templ.SetLocalPosition({1, 2, 3});
                templ.SetLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 0, 1)));
                Node& muzzle = templ.AddChild("Barrel").AddChild("Muzzle");
                Aimer& aimer = templ.AddComponent<Aimer>();
                aimer.inside = muzzle;
                aimer.outside = &world;
                aimer.power = 7;
                scene.CreateNode("Spawned");
            });
    }
    engine::testing::Driver driver;
};

TEST_F(CloneTest, CopyHasTheSubtreeWithReferencesRemappedAndWakesLikeANewObject)
{
    Node& templ = driver.Get("World/Template");
    Node& copy = engine::Instantiate(templ, driver.Get("Spawned"));
    ASSERT_EQ(copy.Parent(), &driver.Get("Spawned"));
    EXPECT_EQ(copy.Name(), "Template");
    EXPECT_FALSE(copy.IsActiveSelf()) << "activation is copied";
    EXPECT_EQ(copy.Layer(), 5);
    EXPECT_EQ(copy.LocalPosition(), templ.LocalPosition());
    EXPECT_EQ(copy.LocalRotation(), templ.LocalRotation());
    ASSERT_NE(copy.Find("Barrel/Muzzle"), nullptr);

    Aimer* aimer = copy.GetComponent<Aimer>();
    ASSERT_NE(aimer, nullptr);
    EXPECT_EQ(aimer->power, 7);
    EXPECT_EQ(aimer->inside.Get(), copy.Find("Barrel/Muzzle"))
        << "a reference into the copied subtree follows the copy";
    EXPECT_EQ(aimer->outside, &driver.Get("World")) << "a reference outside stays";
    EXPECT_EQ(aimer->awakes, 0) << "copied inactive: no Awake yet";

    copy.SetActive(true);
    EXPECT_EQ(aimer->awakes, 1);
    // The path starts at Spawned, so it names the copy's muzzle; without remapping before Awake it
    // would start at World/Template.
    EXPECT_EQ(aimer->targetSeenInAwake, "Spawned/Template/Barrel/Muzzle") << "Awake sees the remapped reference";
    EXPECT_EQ(templ.GetComponent<Aimer>()->inside.Get(), templ.Find("Barrel/Muzzle")) << "the original is untouched";
    EXPECT_EQ(templ.GetComponent<Aimer>()->awakes, 0);
}

TEST_F(CloneTest, AComponentThatCannotBeCopiedStopsTheCopyWithNothingCreated)
{
    Node& templ = driver.Get("World/Template");
    // Placed on a child, not on the template itself, so the refusal has to take the whole subtree
    // into account.
    templ.Find("Barrel")->AddComponent<Plain>();
    Node& spawned = driver.Get("Spawned");
    EXPECT_THROW(engine::Instantiate(templ, spawned), engine::InvalidOperationError);
    EXPECT_EQ(spawned.ChildCount(), 0u);
}

TEST_F(CloneTest, InstantiateWithoutParentMakesARootOfTheOriginalsScene)
{
    Node& copy = engine::Instantiate(driver.Get("World/Template"));
    EXPECT_EQ(copy.Parent(), nullptr);
    EXPECT_EQ(copy.GetScene(), &driver.GetScene());
    // A node outside any scene gives the copy no scene to become a root of, so a parent would be
    // needed.
    Node loose("Loose");
    EXPECT_THROW(engine::Instantiate(loose), engine::InvalidOperationError);
}
} // namespace
