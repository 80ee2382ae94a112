/*
 * Covers buying production slots and recipes, and the routine that turns ingredients into alloys
 * in a slot. Purchases are direct calls on the production state, while the routines begin when
 * ProductionSystem is registered and advance with the world's steps. A routine takes ingredients
 * when a batch starts, adds step time to the slot's Ticks, credits the product at the end and
 * starts again a step later. Recipe and boost changes reach it through events. Stock and slots are
 * therefore set up before registration, so that the first batch starts there.
 */
#include "economy_world.h"
#include "game/core/production.h"
#include "game/core/production_system.h"
#include "game/state/i_resource_item.h"

#include <gtest/gtest.h>

using Dravik::Core::Production;
using Dravik::Core::ProductionSystem;
using economy_test::EconomyWorld;

namespace
{
// An economy with one ore and one alloy that needs 2 of it, takes 1 s and sells for 10. The member
// initializers run after the base constructor and in declaration order, so ore must stay declared
// before alloy and stock, which use it.
struct ProductionWorld : EconomyWorld
{
    Dravik::Data::OreData* ore = AddOre(1.0f);
    Dravik::Data::AlloyData* alloy = AddAlloy(0.0f, 1.0f, 10.0f, {{ore, 2}});
    Dravik::State::IResourceItem* stock = ore->GetResourceItem(true);

    ProductionWorld() : EconomyWorld(R"({"_smeltingPrices": [100, 300]})") {}

    // Adds a slot straight to the state, with no payment and no Created event. The state owns it
    // through a unique_ptr, so the returned pointer stays valid when further slots are added.
    Dravik::State::RecipeState* Slot(Dravik::Data::RecipeData* recipe)
    {
        state.Production.Smelting.push_back(std::make_unique<Dravik::State::RecipeState>("AID"));
        state.Production.Smelting.back()->SetRecipe(recipe);
        return state.Production.Smelting.back().get();
    }

    double Made() const { return alloy->GetResourceItem(false)->Amount(); }
};
} // namespace

TEST(ProductionPurchaseTest, SlotsAreBoughtFromThePriceListUntilItEnds)
{
    ProductionWorld world;
    int created = 0;
    auto subscription = world.events->Production.Created.Connect([&](Dravik::State::RecipeState*) { ++created; });
    world.state.Wallet.SoftCurrency = 1000.0;

    EXPECT_FLOAT_EQ(Production::GetSmelterPrice(world.state.Production), 100.0f);
    EXPECT_TRUE(Production::PurchaseSmelter(world.state.Production));
    EXPECT_EQ(created, 1);
    EXPECT_TRUE(Production::PurchaseSmelter(world.state.Production));
    // A price of -1 means that nothing is left to buy. Both list entries are used up, so the next
    // purchase fails although 600 is still in the wallet.
    EXPECT_FLOAT_EQ(Production::GetSmelterPrice(world.state.Production), -1.0f);
    EXPECT_FALSE(Production::PurchaseSmelter(world.state.Production));
    EXPECT_EQ(created, 2);
    EXPECT_DOUBLE_EQ(world.state.Wallet.SoftCurrency, 600.0);
    ASSERT_EQ(world.state.Production.Smelting.size(), 2u);
    EXPECT_EQ(world.state.Production.Smelting[0]->Type(), "AID");
    EXPECT_FALSE(world.state.Production.Smelting[0]->Active());
    EXPECT_FALSE(Production::PurchaseCrafter(world.state.Production)) << "no crafter prices configured";
}

TEST(ProductionPurchaseTest, RecipesAreBoughtInListOrder)
{
    ProductionWorld world;
    world.AddAlloy(50.0f, 1.0f, 1.0f, {{world.ore, 1}});
    // The fixture's alloy is free; a price of 20 makes its purchase show in the wallet, 60 - 20 =
    // 40.
    world.alloy->UpdateCost(20.0f);
    world.state.Wallet.SoftCurrency = 60.0;

    EXPECT_TRUE(Production::PurchaseFirstAlloyRecipe(world.state.Production));
    EXPECT_FALSE(Production::PurchaseFirstAlloyRecipe(world.state.Production));
    EXPECT_FLOAT_EQ(Production::GetAlloyPrice(world.state.Production), 50.0f);
    EXPECT_FALSE(Production::PurchaseAlloyRecipe(world.state.Production)) << "40 left, 50 asked";
    world.state.Wallet.SoftCurrency = 50.0;
    EXPECT_TRUE(Production::PurchaseAlloyRecipe(world.state.Production));
    EXPECT_EQ(world.state.Production.UnlockedAlloys, 2);
    EXPECT_FLOAT_EQ(Production::GetAlloyPrice(world.state.Production), -1.0f);
    EXPECT_FLOAT_EQ(Production::GetItemPrice(world.state.Production), -1.0f);
}

TEST(ProductionRoutineTest, BatchesTakeIngredientsRunTheirTimeAndRestartAStepLater)
{
    ProductionWorld world;
    world.stock->SetAmount(5.0);
    auto* slot = world.Slot(world.alloy);
    world.services->Register<ProductionSystem>(); // first advance: the batch starts at once
    EXPECT_TRUE(slot->Working);
    EXPECT_DOUBLE_EQ(world.stock->Amount(), 3.0);

    world.Step(0.6);
    EXPECT_DOUBLE_EQ(world.Made(), 0.0);
    world.Step(0.6); // 1.2 s of a 1 s batch: done, the extra 0.2 s is dropped
    EXPECT_DOUBLE_EQ(world.Made(), 1.0);
    EXPECT_FALSE(slot->Working);
    EXPECT_DOUBLE_EQ(world.stock->Amount(), 3.0) << "the step that finishes a batch does not start the next";
    // The step that starts a batch adds none of its own time, hence Ticks of 0 below.
    world.Step(0.1);
    EXPECT_TRUE(slot->Working);
    EXPECT_EQ(slot->Ticks, 0);
    // Two steps of 0.6 s finish the second batch. The five after them would be time enough for a
    // third, but a batch needs 2 ore.
    world.Steps(2, 0.6);
    world.Steps(5, 0.6);
    EXPECT_DOUBLE_EQ(world.Made(), 2.0);
    EXPECT_DOUBLE_EQ(world.stock->Amount(), 1.0) << "one unit left: the slot waits";
    EXPECT_FALSE(slot->Working);
}

TEST(ProductionRoutineTest, DoubleOutputFollowsTheSeededGenerator)
{
    ProductionWorld world;
    world.alloy->DoubleX = 0.5f;
    world.stock->SetAmount(2000.0);
    world.Slot(world.alloy);
    std::vector<double> outputs;
    auto subscription = world.events->Resources.Produced.Connect([&](Dravik::State::IResourceItem*, double amount)
                                                                 { outputs.push_back(amount); });
    world.services->Register<ProductionSystem>();
    // The first batch starts at registration, ends in step 1, and the next starts in step 2, so 40
    // steps end 20 batches.
    world.Steps(40, 1.0); // a batch ends every second step

    // Same seed as the world's generator. The comparison holds as long as a batch draws exactly
    // one value and nothing else draws in between, so an extra draw anywhere in the routine breaks
    // it.
    engine::Random replay(42);
    std::vector<double> expected;
    for (std::size_t i = 0; i < outputs.size(); ++i)
    {
        expected.push_back(replay.Value() < 0.5f ? 2.0 : 1.0);
    }
    ASSERT_EQ(outputs.size(), 20u);
    EXPECT_EQ(outputs, expected);
    // Both outcomes must occur; a run of one kind would not show that the chance is applied.
    EXPECT_NE(std::count(outputs.begin(), outputs.end(), 2.0), 0);
    EXPECT_NE(std::count(outputs.begin(), outputs.end(), 1.0), 0);
}

TEST(ProductionRoutineTest, ChangingTheRecipeOfAWorkingSlotRefundsFirst)
{
    ProductionWorld world;
    auto* other = world.AddAlloy(0.0f, 1.0f, 1.0f, {{world.ore, 1}});
    world.stock->SetAmount(2.0);
    auto* slot = world.Slot(world.alloy);
    int canceled = 0;
    auto subscription = world.events->Production.Canceled.Connect([&](Dravik::State::RecipeState*) { ++canceled; });
    world.services->Register<ProductionSystem>();
    ASSERT_TRUE(slot->Working);
    ASSERT_DOUBLE_EQ(world.stock->Amount(), 0.0);

    // The change takes two steps. The event clears the slot's recipe at once, the next step ends
    // the old routine with its refund and Canceled, and the step after sets the new recipe and
    // takes 1 ore.
    world.events->Production.OnUpdated(slot, other);
    EXPECT_FALSE(slot->Active());
    world.Step(0.1);
    EXPECT_EQ(canceled, 1);
    EXPECT_DOUBLE_EQ(world.stock->Amount(), 2.0);
    EXPECT_FALSE(slot->Working);
    world.Step(0.1); // the new recipe is set and its routine starts its first batch
    EXPECT_EQ(slot->Recipe(), other);
    EXPECT_TRUE(slot->Working);
    EXPECT_DOUBLE_EQ(world.stock->Amount(), 1.0);

    world.events->Production.OnUpdated(slot, other); // same recipe, working: nothing
    EXPECT_TRUE(slot->Active());
}

// While a change is under way the slot shows no recipe, and a slot cleared from outside keeps its routine until
// that routine's next step: a choice made in either window must not give the slot a second routine.
TEST(ProductionRoutineTest, AChoiceWhileTheSlotShowsNoRecipeKeepsOneRoutineOnIt)
{
    struct Case
    {
        const char* name;
        bool clearedOutside;
    };
    for (const Case& c : {Case{"a second choice during a recipe change", false},
                          Case{"a choice before the cleared slot's routine ended", true}})
    {
        SCOPED_TRACE(c.name);
        ProductionWorld world;
        auto* second = world.AddAlloy(0.0f, 1.0f, 1.0f, {{world.ore, 1}});
        auto* third = world.AddAlloy(0.0f, 1.0f, 1.0f, {{world.ore, 1}});
        world.stock->SetAmount(2.0);
        auto* slot = world.Slot(world.alloy);
        int canceled = 0;
        auto subscription =
            world.events->Production.Canceled.Connect([&](Dravik::State::RecipeState*) { ++canceled; });
        world.services->Register<ProductionSystem>();
        ASSERT_TRUE(slot->Working);
        // The first batch has emptied the stock. From 10, one refund of 2 and one new batch of 1
        // give 11; a second refund would leave 13.
        world.stock->SetAmount(10.0);

        if (c.clearedOutside)
        {
            slot->SetActive(false);
        }
        else
        {
            world.events->Production.OnUpdated(slot, second);
        }
        ASSERT_FALSE(slot->Active());
        world.events->Production.OnUpdated(slot, third); // the latest choice wins
        world.Steps(3, 0.1);

        EXPECT_EQ(slot->Recipe(), third);
        EXPECT_EQ(canceled, 1);
        EXPECT_DOUBLE_EQ(world.stock->Amount(), 11.0) << "the old batch given back once, one new batch taken";
        EXPECT_EQ(world.scheduler.Count(), 1u);
        ASSERT_TRUE(slot->Working);
        for (int i = 0; i < 8; ++i) // the batch started two steps ago and has 1 s to run
        {
            const std::int64_t before = slot->Ticks;
            world.Step(0.1);
            // A step of 0.1 s is 1,000,000 ticks; two routines on the slot would add twice that.
            ASSERT_EQ(slot->Ticks - before, 1'000'000) << "one routine adds one step's time, at step " << i;
        }
        EXPECT_DOUBLE_EQ(third->GetResourceItem(false)->Amount(), 0.0);
        // The batch stood at 0.1 s before the loop and at 0.9 s after its eight steps, so this
        // step completes it.
        world.Step(0.1);
        EXPECT_DOUBLE_EQ(third->GetResourceItem(false)->Amount(), 1.0);
        EXPECT_FALSE(slot->Working);
    }
}

TEST(ProductionRoutineTest, BoostUpdateKeepsTheProgressFraction)
{
    ProductionWorld world;
    world.stock->SetAmount(2.0);
    auto* slot = world.Slot(world.alloy);
    world.services->Register<ProductionSystem>();
    // Two steps are needed because LastProgress holds the previous reading, one step behind.
    world.Step(0.25);
    world.Step(0.25); // progress read at 0.25 then 0.5: LastProgress is 0.25
    world.alloy->TimeX = 2.0f;
    // Raised after TimeX has changed, because the new Ticks are worked out from the new duration.
    // The fraction is carried over, not the elapsed time.
    world.events->Production.OnBoostUpdated();
    EXPECT_EQ(slot->Ticks, 5'000'000) << "0.25 of the new 2 s duration";
}

TEST(ProductionRoutineTest, TheFinishedNoticeForScreensStaysOnTheMainThread)
{
    ProductionWorld world;
    world.stock->SetAmount(4.0);
    world.Slot(world.alloy);
    int finished = 0;
    auto subscription = world.events->UI.ProductionRecipeFinished.Connect([&] { ++finished; });
    world.services->Register<ProductionSystem>();
    {
        // Until the end of this block the current thread counts as a worker, so the batch that
        // ends here is treated as a replay: its product is credited but the screens get no notice.
        auto replay = world.mainThread.AsWorker();
        world.Step(1.0);
    }
    EXPECT_DOUBLE_EQ(world.Made(), 1.0);
    EXPECT_EQ(finished, 0) << "a replayed batch must not reach the screens";
    // Back on the main thread, this step starts the second batch and the next one finishes it,
    // which raises the single notice.
    world.Step(0.1);
    world.Step(1.0);
    EXPECT_DOUBLE_EQ(world.Made(), 2.0);
    EXPECT_EQ(finished, 1);
}
