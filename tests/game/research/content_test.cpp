// The research tree and boosts in data/: they load with the rest of the designer data and pass the tree checks.
#include "engine/assets/asset_database.h"
#include "game/boosts/boost_assets.h"
#include "game/boosts/boost_kind.h"
#include "game/config/game_data_assets.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <typeinfo>

namespace
{
using namespace Dravik::Data;

// The load takes place once, and both halves of the test read its result: first the research nodes
// through the configuration, then the boosts straight from the database.
TEST(ResearchContent, TreeAndBoostsLoadAndPassTheChecks)
{
    engine::AssetDatabase database;
    GameDataAssets::Register(database);
    Research::ResearchTree::RegisterTypes(database.Factory());
    Research::ResearchTree::AddFamilies(database);
    Boosts::BoostAssets::RegisterTypes(database.Factory());
    Boosts::BoostAssets::AddFamilies(database);
    // Types and asset families are registered before this call. A fatal assertion is used because
    // everything below reads the loaded data.
    ASSERT_NO_THROW(database.Load());
    GameConfig& config = GameDataAssets::Config(database);

    // The configuration lists the family in file order.
    config.SetResearch(database.All<Research::ResearchData>());
    // Each problem becomes a failure of its own and the loop goes on, so one run lists them all.
    for (const std::string& problem : Research::ResearchTree::Check(config))
    {
        ADD_FAILURE() << problem;
    }
    std::set<std::string> kinds;
    for (Research::ResearchData* data : config.Research())
    {
        const Research::ResearchNode* node = Research::ResearchNode::Of(data);
        ASSERT_NE(node, nullptr);
        // typeid of the dereferenced node names its concrete class, so two nodes of one class add
        // a single entry to the set.
        kinds.insert(typeid(*node).name());
        for (const IngredientQuantityData& row : node->Cost())
        {
            EXPECT_NE(row.Ingredient(), nullptr) << node->AssetName();
        }
        for (Research::ResearchData* prerequisite : node->Prerequisite())
        {
            EXPECT_NE(prerequisite, nullptr) << node->AssetName();
        }
    }
    // The count is exact: a kind dropped from the data fails here, and so does a newly added one
    // until the number is raised.
    EXPECT_EQ(kinds.size(), 15u) << "every node kind appears in the tree";

    std::set<std::string> boostKinds;
    for (Boosts::BoostData* boost : database.All<Boosts::BoostData>())
    {
        ASSERT_NE(Boosts::BoostKind::Of(boost), nullptr);
        boostKinds.insert(typeid(*boost).name());
    }
    EXPECT_EQ(boostKinds.size(), 6u) << "one boost of each kind";
}
} // namespace
