/*
 * Checks the scene-graph node: sibling order, path lookup, re-parenting, conversion between local
 * and world space, version counting and component queries. Some tests build a free-standing tree
 * on the stack, where the root belongs to the test itself. Others boot a scene through the test
 * driver, because being a scene root or having a scene needs one. Nodes are held by reference
 * across moves, so several checks compare addresses to show that a move keeps the same object. Two
 * helpers turn sibling order into a string and compare vectors within a tolerance.
 */
#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using engine::Node;

// Joins the child names in sibling order, so with one-letter names a whole order can be compared
// as a string such as "acbd".
std::string Names(const Node& node)
{
    std::string names;
    for (const Node& child : node.Children())
    {
        names += child.Name();
    }
    return names;
}

// Compares each axis within 1e-4, because rotating and scaling floats leaves small rounding errors
// that exact equality would reject.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(NodeTest, SiblingIndexIsClampedAndMovesOnlyThatNode)
{
    struct Case
    {
        std::ptrdiff_t index;
        const char* order;
    };
    // The index is the place the node holds after the move. From "abcd", moving b to 2 gives
    // "acbd"; -5 is clamped to 0 and 99 to the last place, 3. The other three keep their relative
    // order.
    const Case cases[] = {{-5, "bacd"}, {0, "bacd"}, {1, "abcd"}, {2, "acbd"}, {3, "acdb"}, {99, "acdb"}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.index);
        Node root("root");
        for (const char* name : {"a", "b", "c", "d"})
        {
            root.AddChild(name);
        }
        Node& b = *root.FindChild("b");
        b.SetSiblingIndex(test.index);
        EXPECT_EQ(Names(root), test.order);
        // Comparing addresses shows that the reported index leads back to the very same node, not
        // just to one with an equal name.
        EXPECT_EQ(&root.Child(b.SiblingIndex()), &b);
    }
    Node root("root");
    for (const char* name : {"a", "b", "c"})
    {
        root.AddChild(name);
    }
    // "abc" becomes "cab" when c goes first, then "cba" when a goes last.
    root.FindChild("c")->SetAsFirstSibling();
    root.FindChild("a")->SetAsLastSibling();
    EXPECT_EQ(Names(root), "cba");
}

TEST(NodeTest, FindWalksPathsFromTheChildren)
{
    Node root("root");
    Node& a = root.AddChild("A");
    Node& b = a.AddChild("B");
    Node& c = b.AddChild("C");
    root.AddChild("A").AddChild("Other"); // a second "A": only the first is walked
    struct Case
    {
        const char* path;
        const Node* expected;
    };
    // Paths start below the node that is asked, so "root" is not part of them. An empty path and
    // the empty part in "A//B" match nothing, and "A/Other" fails because the search does not go
    // back to try the second "A".
    const Case cases[] = {{"A", &a},     {"A/B", &b},       {"A/B/C", &c},       {"A/X", nullptr}, {"A/Other", nullptr},
                          {"", nullptr}, {"A//B", nullptr}, {"A/B/C/D", nullptr}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(root.Find(test.path), test.expected);
    }
    // Unlike the argument of Find, the full path begins with the topmost node's own name.
    EXPECT_EQ(c.Path(), "root/A/B/C");
}

TEST(NodeTest, SetParentKeepsWorldPlacementOrLocalValues)
{
    engine::testing::Driver driver;
    driver.Boot(
        [](engine::Scene& scene)
        {
            Node& parent = scene.CreateNode("Parent");
            parent.SetLocalPosition({10, 0, 0});
            parent.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
            parent.SetLocalScale({2, 2, 2});
            scene.CreateNode("Kept").SetLocalPosition({1, 2, 3});
            // Both nodes start with equal values, so whatever differs after re-parenting comes
            // from the flag passed to SetParent.
            scene.CreateNode("Local").SetLocalPosition({1, 2, 3});
        });
    Node& parent = driver.Get("Parent");
    Node& kept = driver.Get("Kept");
    Node& local = driver.Get("Local");
    kept.SetParent(&parent, true);
    local.SetParent(&parent, false);

    // With true, the world placement stays and the local values are recalculated to cancel the
    // parent's offset, rotation and scale. Putting the new local position through the parent must
    // therefore give (1,2,3) again.
    ExpectNear(kept.Position(), {1, 2, 3});
    ExpectNear(kept.LossyScale(), {1, 1, 1});
    ExpectNear(parent.TransformPoint(kept.LocalPosition()), {1, 2, 3});
    ExpectNear(local.LocalPosition(), {1, 2, 3});
    // Rotated 90 degrees about Y, scaled 2, moved by 10 on X: local (1,2,3) -> (10 + 2*3, 4, -2*1).
    ExpectNear(local.Position(), {16, 4, -2});
    ExpectNear(local.InverseTransformPoint(local.Position()), {0, 0, 0});
    // The way back undoes the steps in reverse: (16,4,-2) less the offset is (6,4,-2), turned back
    // it is (2,4,6), and halved it is (1,2,3).
    ExpectNear(parent.InverseTransformPoint({16, 4, -2}), {1, 2, 3});
    // A direction takes only the rotation: Z turns into X, and the length stays 1 despite the
    // scale of 2 and the offset of 10.
    ExpectNear(parent.TransformDirection({0, 0, 1}), {1, 0, 0});

    // A null parent makes the node a root of its scene, where local and world values are the same.
    kept.SetParent(nullptr, true);
    ExpectNear(kept.LocalPosition(), {1, 2, 3});
    EXPECT_EQ(kept.GetScene(), &driver.GetScene());
}

TEST(NodeTest, SettingWorldValuesUnderATransformedParent)
{
    Node root("root");
    root.SetLocalPosition({0, 5, 0});
    root.SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    Node& child = root.AddChild("child");
    // The setter has to convert into the parent's space: (3,3,3) less (0,5,0) is (3,-2,3), and
    // turning that back 90 degrees about Z gives a local position of (-2,-3,3).
    child.SetPosition({3, 3, 3});
    ExpectNear(child.Position(), {3, 3, 3});
    glm::quat wanted = glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0));
    child.SetRotation(wanted);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // and only its size counts.
    EXPECT_NEAR(glm::abs(glm::dot(child.Rotation(), wanted)), 1.0f, 1e-5f);
}

TEST(NodeTest, InvalidReparentingIsRefused)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene& scene) { scene.CreateNode("A").AddChild("B").AddChild("C"); });
    Node& a = driver.Get("A");
    Node& c = driver.Get("A/B/C");
    // Putting A below its own descendant, or below itself, would close a loop and cut the branch
    // off from the scene.
    EXPECT_THROW(a.SetParent(&c), engine::InvalidArgumentError);
    EXPECT_THROW(a.SetParent(&a), engine::InvalidArgumentError);
    Node loose("loose");
    Node& looseChild = loose.AddChild("child");
    EXPECT_THROW(loose.SetParent(&a), engine::InvalidOperationError) << "owned by whoever made it";
    EXPECT_THROW(looseChild.SetParent(nullptr), engine::InvalidOperationError) << "no scene to be a root of";
    // This move is allowed because the child is owned by its parent, which can hand it over. The
    // reference stays valid, as the address check after it shows.
    looseChild.SetParent(&a);
    EXPECT_EQ(looseChild.Parent(), &a);
    EXPECT_EQ(loose.ChildCount(), 0u);
    EXPECT_THROW(a.AddChild(std::unique_ptr<Node>()), engine::MissingArgumentError);
    EXPECT_THROW(a.SetLayer(32), engine::InvalidArgumentError);
}

TEST(NodeTest, TransformVersionMovesWithAnyChangeUpTheChain)
{
    Node root("root");
    Node& child = root.AddChild("child");
    Node& other = root.AddChild("other");
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    // The cases run in order on one tree, so their changes add up. The version is read again
    // before each change, and it only has to grow, by whatever amount. The last case keeps the
    // local values, yet the new parent alone must count as a change.
    const Case cases[] = {
        {"own position",
         [&] {
             child.SetLocalPosition({1, 0, 0});
         }},
        {"parent rotation", [&] { root.SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
        {"parent scale",
         [&] {
             root.SetLocalScale({3, 3, 3});
         }},
        {"re-parented", [&] { child.SetParent(&other, false); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::uint64_t before = child.TransformVersion();
        test.change();
        EXPECT_GT(child.TransformVersion(), before);
    }
}

// Does not derive from engine::Component, so a query for it has to match through a component that
// also implements it.
struct IDamageable
{
    virtual ~IDamageable() = default;
};
struct Armor : engine::Component, IDamageable
{
};
struct HeavyArmor : Armor
{
};
struct Marker : engine::Component
{
};

TEST(NodeTest, ComponentQueriesMatchInterfacesAndRespectActivation)
{
    Node root("root");
    Marker& rootMarker = root.AddComponent<Marker>();
    Node& hidden = root.AddChild("hidden");
    hidden.SetActive(false);
    HeavyArmor& heavy = hidden.AddComponent<HeavyArmor>();
    Node& shown = root.AddChild("shown");
    Armor& armor = shown.AddComponent<Armor>();
    Node& leaf = shown.AddChild("leaf");

    // The interface is a second base and may sit at another address inside the object, so the
    // expected pointer is converted before comparing.
    EXPECT_EQ(shown.GetComponent<IDamageable>(), static_cast<IDamageable*>(&armor));
    EXPECT_EQ(root.GetComponentInChildren<Armor>(), &armor) << "the inactive node is skipped";
    // "hidden" was added before "shown", so once inactive nodes count, its armor comes first.
    EXPECT_EQ(root.GetComponentInChildren<Armor>(true), &heavy) << "pre-order, inactive included";
    EXPECT_EQ(root.GetComponentsInChildren<Armor>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Armor>(true).size(), 2u);
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &rootMarker);
    // The only HeavyArmor is on a sibling branch; the upward search from the leaf passes "shown"
    // and the root.
    EXPECT_EQ(leaf.GetComponentInParent<HeavyArmor>(), nullptr);
    EXPECT_EQ(hidden.GetComponentInParent<HeavyArmor>(), nullptr) << "its own node is inactive";
    EXPECT_EQ(hidden.GetComponentInParent<HeavyArmor>(true), &heavy);

    EXPECT_TRUE(engine::IsExactly<HeavyArmor>(heavy));
    EXPECT_FALSE(engine::IsExactly<Armor>(heavy));
    // The exact query wants the type itself and rejects HeavyArmor, while the ordinary query
    // accepts a derived type.
    EXPECT_EQ(hidden.GetComponentExact<Armor>(), nullptr);
    EXPECT_EQ(hidden.GetComponent<Armor>(), &heavy);
}
} // namespace
