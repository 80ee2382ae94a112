/*
 * Registers named builder functions and checks that building by name adds a new node tree under
 * the given parent, and that wrong names, null results and bad registrations throw without leaving
 * traces.
 */
#include "engine/assets/prefab_registry.h"
#include "engine/core/errors.h"
#include "engine/core/node.h"

#include <gtest/gtest.h>

namespace
{
// Gives each test the same registry of two prefabs: one that works and one whose builder returns
// null.
engine::PrefabRegistry SlotPrefabs()
{
    engine::PrefabRegistry prefabs;
    prefabs.Register("ProductionSlot",
                     [](engine::Node& parent)
                     {
                         // The parent owns the new node; the builder only returns its address, so
                         // that the registry can hand out the root of what was built.
                         engine::Node& slot = parent.AddChild("ProductionSlot");
                         slot.AddChild("_levelLabel");
                         return &slot;
                     });
    prefabs.Register("Broken", [](engine::Node&) -> engine::Node* { return nullptr; });
    return prefabs;
}

TEST(PrefabRegistryTest, BuildsUnderTheGivenParentEachTime)
{
    engine::PrefabRegistry prefabs = SlotPrefabs();
    engine::Node container("Container");
    engine::Node& first = prefabs.Build("ProductionSlot", container);
    engine::Node& second = prefabs.Build("ProductionSlot", container);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.Parent(), &container);
    EXPECT_EQ(container.ChildCount(), 2u);
    EXPECT_NE(second.FindChild("_levelLabel"), nullptr);
    // The names come back sorted, though "Broken" was registered last.
    EXPECT_EQ(prefabs.Names(), (std::vector<std::string>{"Broken", "ProductionSlot"}));
}

TEST(PrefabRegistryTest, UnknownOrEmptyBuildsAndBadRegistrationsAreClearErrors)
{
    engine::PrefabRegistry prefabs = SlotPrefabs();
    engine::Node container("Container");
    try
    {
        prefabs.Build("CrateCard", container);
        ADD_FAILURE() << "built an unknown prefab";
    }
    catch (const engine::MissingKeyError& error)
    {
        EXPECT_STREQ(error.what(), "unknown prefab 'CrateCard'");
    }
    // A registered builder that returns null is an invalid operation, unlike the unknown name
    // above, which is a missing key.
    EXPECT_THROW(prefabs.Build("Broken", container), engine::InvalidOperationError);
    EXPECT_EQ(container.ChildCount(), 0u);

    // A working builder, so that the first and last cases can fail only because of their names.
    auto builder = [](engine::Node& parent) { return &parent.AddChild("X"); };
    struct Case
    {
        const char* what;
        std::string name;
        engine::PrefabRegistry::Builder builder;
    };
    const Case cases[] = {
        {"empty name", "", builder},
        {"no builder", "Empty", nullptr},
        {"taken name", "ProductionSlot", builder},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(prefabs.Register(c.name, c.builder), engine::InvalidArgumentError);
    }
    // A refused registration must not leave the name behind.
    EXPECT_FALSE(prefabs.Has("Empty"));
}
} // namespace
