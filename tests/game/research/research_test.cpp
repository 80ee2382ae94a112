/*
 * Checks research nodes in small worlds built in code: when a node opens, what unlocking it spends
 * and changes, and how travelling to the next planet clears a run. The tests own their nodes and
 * hand the world raw pointers to them. ResearchTree::Unlock refuses a closed or unaffordable node
 * without side effects; otherwise it applies the node's effect and raises events. The planetary
 * node differs: unlocking it only opens a popup, and Planetary::Travel does the reset. The last
 * tests cover SetValues, which rebuilds multipliers from the state, and Check, which reports a
 * badly formed tree.
 */
#include "game/core/mining_system.h"
#include "game/core/transport_system.h"
#include "game/research/deposit_mine_rate.h"
#include "game/research/explorer.h"
#include "game/research/planetary.h"
#include "game/research/research_tree.h"
#include "game/research/smelter.h"
#include "game/research/smelter_time.h"
#include "game/state/i_resource_item.h"
#include "game/state/resource_ore_state.h"
#include "research_world.h"

#include <gtest/gtest.h>

namespace research_test
{
namespace
{
using namespace Dravik::Data::Research;
using Dravik::Data::IngredientQuantityData;

// The caller owns the node. The world's tree keeps plain pointers, so the result has to stay in a
// local or fixture member for as long as that tree is used.
template <class Node> std::unique_ptr<Node> MakeNode(const std::string& name)
{
    auto node = std::make_unique<Node>();
    node->SetName(name);
    return node;
}

// Returns -1 when the resource has no stock entry, which keeps a missing entry apart from an entry
// that holds 0.
double StockOf(Dravik::Data::IngredientData* resource)
{
    // Passing false looks the entry up without creating one, so reading the stock cannot disturb
    // what a test is checking. Tests pass true where they need an entry to write to.
    const Dravik::State::IResourceItem* entry = resource->GetResourceItem(false);
    return entry != nullptr ? entry->Amount() : -1.0;
}

// Prerequisites are joined by "or": one researched entry is enough. The text for the player is
// independent of that and names the first prerequisite in list order that is still unresearched.
TEST(ResearchPrerequisites, AnyOneResearchedPrerequisiteOpensTheNode)
{
    ResearchWorld world;
    auto a = MakeNode<SmelterTime>("A");
    auto b = MakeNode<SmelterTime>("B");
    auto node = MakeNode<SmelterTime>("C");
    node->SetPrerequisite({a.get(), b.get()});
    world.SetTree({a.get(), b.get(), node.get()});

    struct Case
    {
        const char* name;
        std::vector<ResearchData*> researched;
        bool open;
        std::string missing;
    };
    // With only A researched the node is open, yet the missing text is "B". With none researched
    // it is "A" alone, not both names.
    const Case cases[] = {
        {"none", {}, false, "A"},
        {"only A", {a.get()}, true, "B"},
        {"only B", {b.get()}, true, "A"},
        {"both", {a.get(), b.get()}, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh research state for each case, otherwise A from the second case would still count
        // as researched in the third.
        world.state.Research = Dravik::State::ResearchState();
        for (ResearchData* done : c.researched)
        {
            world.state.Research.AddToResearchedData(done);
        }
        EXPECT_EQ(node->PrerequisiteResearched(world.state), c.open);
        EXPECT_EQ(node->CanExecute(world.state), c.open);
        EXPECT_EQ(node->GetPrequisiteString(world.state), c.missing);
    }
    // The state still holds A and B from the last case, but this node has an empty prerequisite
    // list, so there is nothing to wait for.
    EXPECT_TRUE(a->PrerequisiteResearched(world.state)) << "no prerequisites means open";
}

// Showing or refusing a node must only read the stock. If the cost check created entries, looking
// at the tree would add resources the player has never had.
TEST(ResearchCosts, ShowingANodeWithAnUnknownCostCreatesNoStockEntry)
{
    ResearchWorld world;
    Dravik::Data::AlloyData* alloy = world.AddAlloy(50.0f);
    auto node = MakeNode<SmelterTime>("Faster");
    node->SetCost({IngredientQuantityData(alloy, 3)});
    world.SetTree({node.get()});
    int created = 0;
    // Counts every new stock entry, so one that was created and removed again would still be
    // noticed.
    auto counting = world.events->Resources.Created.Connect([&created](Dravik::State::IResourceItem*) { ++created; });

    EXPECT_FALSE(node->CanExecute(world.state));
    EXPECT_FALSE(ResearchTree::Unlock(world.state, node.get()));

    EXPECT_EQ(created, 0);
    EXPECT_TRUE(world.state.Resources.Alloys.empty());
    EXPECT_FALSE(world.state.Research.Contains(node.get()));
}

// The spent goods are not lost: their sell value is added to the planet value. The second attempt
// shows that neither the payment nor the effect is repeated.
TEST(ResearchCosts, UnlockSpendsTheCostIntoThePlanetValueOnce)
{
    ResearchWorld world;
    Dravik::Data::OreData* ore = world.AddOre(2.0f);
    auto node = MakeNode<SmelterTime>("Faster");
    node->SetValue(0.5f);
    node->SetCost({IngredientQuantityData(ore, 5)});
    world.SetTree({node.get()});
    // Seven units cover the cost of 5 once and leave 2, too few for a second payment.
    ore->GetResourceItem(true)->SetAmount(7.0);
    std::vector<ResearchData*> researched;
    auto recording =
        world.events->Research.Researched.Connect([&researched](ResearchData* n) { researched.push_back(n); });

    EXPECT_TRUE(ResearchTree::Unlock(world.state, node.get()));
    EXPECT_DOUBLE_EQ(StockOf(ore), 2.0);
    // Five units spent at a value of 2.0 each add 10.0.
    EXPECT_DOUBLE_EQ(world.state.PlanetValueLarge(), 10.0);
    EXPECT_FLOAT_EQ(world.state.SmelterTime, 0.5f);
    EXPECT_TRUE(world.state.Research.Contains(node.get()));

    // Researched already, and no longer affordable either: nothing changes.
    EXPECT_FALSE(ResearchTree::Unlock(world.state, node.get()));
    EXPECT_DOUBLE_EQ(StockOf(ore), 2.0);
    EXPECT_FLOAT_EQ(world.state.SmelterTime, 0.5f);
    // One entry means the event was raised by the successful unlock and not by the refused one.
    EXPECT_EQ(researched, std::vector<ResearchData*>{node.get()});
}

// Locking a node that is not researched does nothing, so the repeated call for A raises no second
// event, and B stays in the set.
TEST(ResearchLock, LocksOnlyResearchedNodesAndKeepsTheOthers)
{
    ResearchWorld world;
    auto a = MakeNode<SmelterTime>("A");
    auto b = MakeNode<SmelterTime>("B");
    world.SetTree({a.get(), b.get()});
    world.state.Research.AddToResearchedData(a.get());
    world.state.Research.AddToResearchedData(b.get());
    std::vector<ResearchData*> locked;
    auto recording = world.events->Research.Locked.Connect([&locked](ResearchData* n) { locked.push_back(n); });

    ResearchTree::Lock(world.state, a.get());
    ResearchTree::Lock(world.state, a.get());

    EXPECT_EQ(locked, std::vector<ResearchData*>{a.get()});
    EXPECT_EQ(world.state.Research.Researched(), std::vector<ResearchData*>{b.get()});
}

// The node acts in two places: it multiplies the rate of each deposit already placed, and it
// raises the state's rate, which deposits placed later start from.
TEST(ResearchEffects, MineRateNodeRaisesPresentDepositsAndTheBaseForLaterOnes)
{
    ResearchWorld world;
    Dravik::Data::OreData* ore = world.AddOre(1.0f);
    Dravik::Data::DepositData* type = world.AddDeposit(0, ore);
    Dravik::State::DepositState* first = world.Place(type, true);
    Dravik::State::DepositState* second = world.Place(type, false);
    // A rate other than 1 tells multiplying from assigning: 2.0 times 1.5 gives 3.0, where an
    // assignment would leave 1.5.
    first->MineRateX = 2.0f;
    auto node = MakeNode<DepositMineRate>("Drills");
    node->SetValue(1.5f);
    world.SetTree({node.get()});

    ASSERT_TRUE(ResearchTree::Unlock(world.state, node.get()));

    EXPECT_FLOAT_EQ(first->MineRateX, 3.0f);
    EXPECT_FLOAT_EQ(second->MineRateX, 1.5f);
    EXPECT_FLOAT_EQ(world.state.DepositMineRate, 1.5f);
    // This deposit is placed after the unlock and never saw the node; its 1.5 comes from the
    // state.
    EXPECT_FLOAT_EQ(world.Place(type, false)->MineRateX, 1.5f);

    // The start-up rebuild applies the state's share only; deposits are rebuilt from it by the session.
    world.state.DepositMineRate = 1.0f;
    // The state's rate goes from 1.0 back to 1.5, while the first deposit keeps 3.0. Multiplying
    // the deposits again here would give 4.5, and their rate would grow with every start.
    ResearchTree::SetValues(world.state, world.config);
    EXPECT_FLOAT_EQ(world.state.DepositMineRate, 1.5f);
    EXPECT_FLOAT_EQ(first->MineRateX, 3.0f);
}

// Unlocking the smelter also makes the first purchases, so the player does not face an empty
// smelter. The first smelting price is 0, which makes that slot affordable without cash; the next
// one costs 1000.
TEST(ResearchEffects, SmelterNodeBuysTheFirstSlotAndRecipeWhenAffordable)
{
    ResearchWorld world(R"({"_smeltingPrices": [0, 1000]})");
    // One alloy has to be configured, as the node also unlocks the first recipe.
    world.AddAlloy(5.0f);
    auto node = MakeNode<Smelter>("Smelter");
    world.SetTree({node.get()});
    int unlocked = 0;
    auto counting = world.events->Research.SmelterUnlocked.Connect([&unlocked] { ++unlocked; });

    ASSERT_TRUE(ResearchTree::Unlock(world.state, node.get()));

    EXPECT_TRUE(world.state.Smelter);
    EXPECT_EQ(world.state.Production.Smelting.size(), 1u);
    EXPECT_EQ(world.state.Production.UnlockedAlloys, 1);
    EXPECT_EQ(unlocked, 1);
}

// An explorer node needs both a deposit tier and a fog layer above the current tier. The world
// starts with two of each, which leaves room for exactly one step.
TEST(ResearchExplorer, ExploresOnlyWhereANextTierExists)
{
    ResearchWorld world;
    Dravik::Data::OreData* ore = world.AddOre(1.0f);
    world.AddDeposit(0, ore);
    world.AddDeposit(1, ore);
    auto explorer = MakeNode<Explorer>("Explorer I");
    world.SetTree({explorer.get()});
    engine::Node fog("Fog");
    fog.AddChild("Tier0");
    fog.AddChild("Tier1");
    world.state.fogOfWarRoot = engine::Handle<engine::Node>(&fog);
    int explored = 0;
    auto counting = world.events->Research.Explored.Connect([&explored] { ++explored; });

    ASSERT_TRUE(ResearchTree::Unlock(world.state, explorer.get()));
    EXPECT_EQ(world.state.ExplorerTier, 1);
    // The layer of the tier left behind is switched off and the layer of the new tier is switched
    // on.
    EXPECT_FALSE(fog.Child(0).IsActiveSelf());
    EXPECT_TRUE(fog.Child(1).IsActiveSelf());
    EXPECT_EQ(explored, 1);

    // Tier 1 is the last layer and the last deposit tier: a second explorer node stays closed and costs nothing.
    auto next = MakeNode<Explorer>("Explorer II");
    next->SetCost({IngredientQuantityData(ore, 1)});
    ore->GetResourceItem(true)->SetAmount(5.0);
    // The refusal comes before the payment, so the stock stays at 5 although the cost of 1 is
    // affordable.
    EXPECT_FALSE(ResearchTree::Unlock(world.state, next.get()));
    EXPECT_EQ(world.state.ExplorerTier, 1);
    EXPECT_DOUBLE_EQ(StockOf(ore), 5.0);
    EXPECT_EQ(explored, 1);

    // A deposit tier beyond the fog container's layers is refused too.
    world.AddDeposit(2, ore);
    // Deposit tiers now run from 0 to 2, but the container has layers for 0 and 1 only, so moving
    // on to tier 2 is still refused.
    EXPECT_FALSE(next->CanExecute(world.state));
    // An empty handle removes the layer limit. Tier 2 exists among the deposits, so the same node
    // opens.
    world.state.fogOfWarRoot = engine::Handle<engine::Node>();
    EXPECT_TRUE(next->CanExecute(world.state)) << "without a fog container the deposit tiers decide";
}

// The required rank is the node's amount times the planet number plus one: 20 on planet 0 and 40
// on planet 1. Each planet is tested one rank below the limit and exactly on it.
TEST(ResearchPlanetary, RankRequirementGrowsPerPlanet)
{
    ResearchWorld world;
    auto node = MakeNode<Planetary>("Planetary");
    node->SetAmount(20);
    struct Case
    {
        int planet;
        int rank;
        bool open;
    };
    const Case cases[] = {{0, 19, false}, {0, 20, true}, {1, 39, false}, {1, 40, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("planet " + std::to_string(c.planet) + ", rank " + std::to_string(c.rank));
        world.state.Planet = c.planet;
        world.state.Rank = c.rank;
        EXPECT_EQ(node->RequiredRank(world.state), 20 * (c.planet + 1));
        EXPECT_EQ(node->CanExecute(world.state), c.open);
        EXPECT_TRUE(node->IsRankRequired(world.state));
        // The text stays "Rank" even when the rank has been reached, so it cannot be used to tell
        // whether the node is open.
        EXPECT_EQ(node->GetPrequisiteString(world.state), "Rank");
    }
}

// For this node a true result from Unlock means that the popup was shown, not that the node was
// researched. Cost, research set and planet stay as they were until the travel itself.
TEST(ResearchPlanetary, ResearchingAsksForConfirmationAndConsumesNothing)
{
    ResearchWorld world;
    Dravik::Data::OreData* ore = world.AddOre(1.0f);
    auto node = MakeNode<Planetary>("Planetary");
    // An amount of 1 keeps the required rank on planet 0 at 1.
    node->SetAmount(1);
    node->SetCost({IngredientQuantityData(ore, 4)});
    world.SetTree({node.get()});
    ore->GetResourceItem(true)->SetAmount(4.0);

    EXPECT_TRUE(ResearchTree::Unlock(world.state, node.get()));

    EXPECT_EQ(world.screens.calls, std::vector<std::string>{"ShowPlanetaryPopup"});
    EXPECT_DOUBLE_EQ(StockOf(ore), 4.0);
    EXPECT_FALSE(world.state.Research.Contains(node.get()));
    EXPECT_EQ(world.state.Planet, 0);
}

// Three planets with relic rewards of 0, 250 and 500, each with a resource multiplier of 2. The
// rewards differ so that a test can tell which planet's reward was paid.
class PlanetTravel : public ::testing::Test
{
protected:
    PlanetTravel() : world(R"({"_startSoftCurrency": 100})")
    {
        ore = world.AddOre(1.0f);
        type = world.AddDeposit(0, ore);
        world.AddPlanet(0, 2);
        world.AddPlanet(250, 2);
        world.AddPlanet(500, 2);
        planetary = MakeNode<Planetary>("Planetary");
        faster = MakeNode<SmelterTime>("Faster");
        world.SetTree({faster.get(), planetary.get()});
    }

    ResearchWorld world;
    Dravik::Data::OreData* ore = nullptr;
    Dravik::Data::DepositData* type = nullptr;
    std::unique_ptr<Planetary> planetary;
    std::unique_ptr<SmelterTime> faster;
};

// Fills the parts of the state that belong to a run as well as those that outlive it, then travels
// from planet 1 to planet 2.
TEST_F(PlanetTravel, ResetsTheRunAndKeepsRankAndRelics)
{
    world.state.Planet = 1;
    world.state.Rank = 40;
    world.state.Wallet.HardCurrency = 7.0f;
    world.state.ExplorerTier = 2;
    world.state.Smelter = true;
    world.state.SmelterPackager = true;
    world.state.SetPlanetValueLarge(1234.0);
    world.Place(type, true);
    // The selection is a plain pointer into the deposit list, so it has to be cleared together
    // with the deposits or it would point at a freed one.
    world.state.SelectedDeposit = world.state.Deposits.front().get();
    ore->GetResourceItem(true)->SetAmount(9.0);
    world.state.Research.AddToResearchedData(faster.get());
    std::vector<ResearchData*> locked;
    auto recording = world.events->Research.Locked.Connect([&locked](ResearchData* n) { locked.push_back(n); });
    int travelled = 0;
    auto counting = world.events->Research.PlanetaryTravel.Connect([&travelled] { ++travelled; });

    Planetary::Travel(*planetary, world.state, world.config);

    EXPECT_EQ(world.state.Planet, 2);
    EXPECT_EQ(world.state.Rank, 40);
    // The multiplier is worked out from the planet number. The test sets the planet to 1 without
    // raising the values for it, and the result is still 4.
    EXPECT_FLOAT_EQ(world.state.OreValue, 4.0f);
    EXPECT_FLOAT_EQ(world.state.AlloyValue, 4.0f);
    EXPECT_FLOAT_EQ(world.state.ItemsValue, 4.0f);
    // The ore's base value of 1.0 times 4.
    EXPECT_DOUBLE_EQ(ore->Value(), 4.0) << "ores are stamped with the new value";
    // The 7 relics held are kept and the reward of the planet reached, 500, is added. The planet
    // left behind would have given 250.
    EXPECT_FLOAT_EQ(world.state.Wallet.HardCurrency, 507.0f);
    EXPECT_TRUE(world.state.Deposits.empty());
    EXPECT_EQ(world.state.SelectedDeposit, nullptr);
    EXPECT_TRUE(world.state.Resources.Ores.empty());
    EXPECT_DOUBLE_EQ(world.state.PlanetValueLarge(), 0.0);
    EXPECT_FALSE(world.state.Smelter);
    EXPECT_FALSE(world.state.SmelterPackager);
    EXPECT_EQ(world.state.ExplorerTier, 0);
    EXPECT_EQ(world.state.Production.UnlockedAlloys, 1);
    EXPECT_EQ(world.state.Production.UnlockedItems, 0);
    EXPECT_TRUE(world.state.Research.Researched().empty());
    // The node is not just dropped from the set: travel announces it as locked, so listeners can
    // follow.
    EXPECT_EQ(locked, std::vector<ResearchData*>{faster.get()});
    EXPECT_EQ(travelled, 1);
    // The whole list is compared, so an extra call or a changed order fails too. The reward is
    // logged last, after the slots have been refilled.
    EXPECT_EQ(world.screens.calls,
              (std::vector<std::string>{"LogPlayerPlanet 2", "RePopulateSlots", "LogEarnHC Planetary Reward 500"}));
}

// Held cash below, equal to and above the start amount all end at 100. Adding the start cash on
// top would give 110, 200 and 600.
TEST_F(PlanetTravel, EndsWithExactlyTheStartCash)
{
    for (double held : {10.0, 100.0, 500.0})
    {
        SCOPED_TRACE(held);
        world.state.Wallet.SoftCurrency = held;
        Planetary::Travel(*planetary, world.state, world.config);
        EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 100.0);
    }
}

// Mining and transport routines work on deposits and stock entries that travel frees, so they must
// notice the change and stop before touching them again.
TEST_F(PlanetTravel, RunningRoutinesOfTheOldRunEndSafely)
{
    Dravik::Core::MiningSystem mining;
    Dravik::Core::TransportSystem transport;
    world.Place(type, true);
    world.Place(type, true);
    ore->GetResourceItem(true);
    mining.Initialize(*world.services);
    transport.Initialize(*world.services);
    world.Step(0.5);
    // Without running routines the rest of the test would pass and prove nothing.
    ASSERT_GT(world.scheduler.Count(), 0u);

    Planetary::Travel(*planetary, world.state, world.config);
    // Five steps of 0.5 seconds give the waiting routines time to wake up and end.
    for (int step = 0; step < 5; ++step)
    {
        world.Step(0.5); // the address sanitizer reports any routine that still reaches a freed deposit or stock
    }

    EXPECT_EQ(world.scheduler.Count(), 0u) << "the old run's routines ended and its records were released";
    mining.Dispose();
    transport.Dispose();
}

// At start-up the multipliers are derived again from the researched set and the planet number, so
// the test sets only those two and checks what follows from them.
TEST(ResearchStartUp, RebuildsMultipliersFromTheResearchedSetAndThePlanet)
{
    ResearchWorld world;
    world.AddPlanet(0, 3);
    world.AddPlanet(0, 3);
    auto faster = MakeNode<SmelterTime>("Faster");
    faster->SetValue(0.5f);
    faster->SetModelNumber(2);
    // This node is in the tree but not researched. If it were applied as well, its 0.25 would
    // change the expected 0.5.
    auto unresearched = MakeNode<SmelterTime>("Fastest");
    unresearched->SetValue(0.25f);
    auto planetary = MakeNode<Planetary>("Planetary");
    world.SetTree({faster.get(), unresearched.get(), planetary.get()});
    world.state.Research.AddToResearchedData(faster.get());
    world.state.Planet = 1;

    ResearchTree::SetValues(world.state, world.config);

    EXPECT_FLOAT_EQ(world.state.SmelterTime, 0.5f);
    EXPECT_EQ(world.state.SmelterModel, 2);
    EXPECT_FLOAT_EQ(world.state.OreValue, 3.0f) << "the planetary node applies whether researched or not";
}

// Each faulty tree breaks one rule and must give exactly one problem, which also shows that the
// checks do not trigger one another.
TEST(ResearchTreeCheck, ReportsWhatTheSessionAndTravelRelyOn)
{
    struct Case
    {
        const char* name;
        std::vector<const char*> kinds; // "S" smelter time, "E" explorer, "P" planetary
        int planetaryAmount;
        int tiers;
        std::size_t problems;
    };
    // Positions count from 0, so the second node has to be an explorer. Play starts at tier 0, so
    // 3 tiers need 3 - 1 = 2 explorers: one is too few and three are too many. The planetary
    // amount has to equal the configured planet-change rank of 20.
    const Case cases[] = {
        {"sound", {"S", "E", "E", "P"}, 20, 3, 0},
        {"planetary amount differs from the planet-change rank", {"S", "E", "E", "P"}, 25, 3, 1},
        {"explorer not at position 1", {"E", "S", "E", "P"}, 20, 3, 1},
        {"too few explorers for the tiers", {"S", "E", "P"}, 20, 3, 1},
        {"an explorer without a further tier", {"S", "E", "E", "E", "P"}, 20, 3, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResearchWorld world(R"({"_planetChangeRank": 20})");
        Dravik::Data::OreData* ore = world.AddOre(1.0f);
        for (int tier = 0; tier < c.tiers; ++tier)
        {
            world.AddDeposit(tier, ore);
        }
        // The vector may reallocate while it grows, but that moves only the owning pointers. The
        // nodes stay in place, so the plain pointers collected beside it remain valid.
        std::vector<std::unique_ptr<ResearchNode>> owned;
        std::vector<ResearchData*> nodes;
        for (const char* kind : c.kinds)
        {
            if (std::string(kind) == "E")
            {
                owned.push_back(MakeNode<Explorer>("Explorer"));
            }
            else if (std::string(kind) == "P")
            {
                auto node = MakeNode<Planetary>("Planetary");
                node->SetAmount(c.planetaryAmount);
                // The move is needed to hand the node over, because the vector holds owners of the
                // base type.
                owned.push_back(std::move(node));
            }
            else
            {
                owned.push_back(MakeNode<SmelterTime>("Faster"));
            }
            nodes.push_back(owned.back().get());
        }
        world.SetTree(nodes);
        const std::vector<std::string> problems = ResearchTree::Check(world.config);
        // The first problem is printed to explain a mismatch. The test for empty matters, as
        // front() on an empty vector is undefined.
        EXPECT_EQ(problems.size(), c.problems) << (problems.empty() ? std::string() : problems.front());
    }
}
} // namespace
} // namespace research_test
