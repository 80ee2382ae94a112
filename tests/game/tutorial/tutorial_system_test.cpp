// The tutorial system on a small economy: the saved array repaired against the configured list, one tutorial at a
// time, one step per raise, waiting starts, completion saved with the game, and the triggers' conditions.
#include "game/data/missions/mission_data.h"
#include "game/missions/mission_definition.h"
#include "game/missions/rewards/currency_rewards.h"
#include "game/state/resource_ore_state.h"
#include "game/tutorial/objectives/on_open_menu_tutorial_objective.h"
#include "game/tutorial/objectives/purchase_deposit.h"
#include "game/tutorial/objectives/sell_ore_tutorial_objective.h"
#include "game/tutorial/objectives/upgrade_deposit.h"
#include "game/tutorial/triggers/on_complete_mission_tutorial_trigger.h"
#include "game/tutorial/triggers/rank_up_tutorial_trigger.h"
#include "game/tutorial/triggers/unlock_deposit_with_x_ores.h"
#include "tutorial_world.h"

#include <gtest/gtest.h>

namespace
{
using namespace Dravik::Tutorial;
using Dravik::State::TutorialState;
using tutorial_test::TutorialWorld;

// Runs TutorialSystem in a TutorialWorld: tests add tutorials, call Start, raise game events on
// the hubs, then read the tutorial states, the waiting count and the recorded screen calls. A
// fired trigger starts its tutorial at once if the overlay is up and nothing else runs; otherwise
// the tutorial waits for a later Step. Completing a step's objective moves the state to the next
// step or finishes it. OnDeposit builds the deposit trigger used throughout: a null deposit
// accepts any deposit holding at least the given number of ores.
std::shared_ptr<TutorialTriggers::UnlockDepositWithXOres> OnDeposit(Dravik::Data::DepositData* deposit, int ores = 0)
{
    auto trigger = std::make_shared<TutorialTriggers::UnlockDepositWithXOres>();
    trigger->_depositData = engine::AssetRef<Dravik::Data::DepositData>("deposit", deposit);
    trigger->_minNumberOfOres = ores;
    return trigger;
}

TEST(TutorialSystemTest, SavedArrayIsRepairedAgainstTheConfiguredList)
{
    struct Case
    {
        const char* name;
        int saved;          // entries in the save (-1: no array)
        bool savedOfOther;  // the saved entries belong to other tutorials
        bool savedComplete; // the saved entries are complete
        std::size_t size;   // entries afterwards
        bool firstReset;    // entry 0 is a fresh state of the configured tutorial
    };
    // Three tutorials are configured. An entry of another tutorial is replaced while incomplete
    // but kept once complete, and five saved entries are not cut down to three.
    const Case cases[] = {
        {"no array", -1, false, false, 3, true},
        {"shorter grows, keeps its entries", 2, false, true, 3, false},
        {"another tutorial, incomplete: reset", 3, true, false, 3, true},
        {"another tutorial, complete: kept", 3, true, true, 3, false},
        {"longer stays", 5, false, false, 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialWorld world;
        ::TutorialData other;
        for (int i = 0; i < 3; ++i)
        {
            // Asks for a deposit with 99 ores and no deposit is bought here, so no tutorial starts
            // and the states show the repair alone.
            world.AddTutorial({TutorialWorld::Tap()}, OnDeposit(nullptr, 99));
        }
        // With -1 the optional stays empty, which is a different case from an array that exists.
        if (c.saved >= 0)
        {
            world.state.Tutorials.emplace();
            for (int i = 0; i < c.saved; ++i)
            {
                auto entry = std::make_unique<TutorialState>();
                // Entries past the three configured tutorials belong to the other one, so the row
                // with five has two entries without a configured counterpart.
                entry->Data = c.savedOfOther || i >= 3 ? &other : world.tutorials[static_cast<std::size_t>(i)].get();
                entry->IsComplete = c.savedComplete;
                world.state.Tutorials->push_back(std::move(entry));
            }
        }
        // The address of entry 0 tells a kept entry from a replaced one. Without a saved array it
        // is null, which differs from whatever Start creates, so that row counts as reset.
        const TutorialState* before = c.saved > 0 ? (*world.state.Tutorials)[0].get() : nullptr;
        world.Start();
        ASSERT_TRUE(world.state.Tutorials.has_value());
        ASSERT_EQ(world.state.Tutorials->size(), c.size);
        for (std::size_t i = 0; i < 3; ++i)
        {
            ASSERT_NE((*world.state.Tutorials)[i], nullptr);
        }
        EXPECT_EQ(&world.TutorialAt(0) != before, c.firstReset);
        if (c.firstReset)
        {
            EXPECT_EQ(world.TutorialAt(0).Data, world.tutorials[0].get());
            EXPECT_FALSE(world.TutorialAt(0).IsComplete);
        }
        // Complete entries of another tutorial are kept with their old Data, so this check does
        // not apply to that row.
        if (!(c.savedOfOther && c.savedComplete))
        {
            EXPECT_EQ(world.TutorialAt(2).Data, world.tutorials[2].get()) << "an entry is a state of its tutorial";
        }
    }
}

TEST(TutorialSystemTest, AFirstInitTutorialWaitsForTheOverlayThenOneTapCompletesOneStep)
{
    TutorialWorld world;
    // No trigger is passed, so this one is a first-init tutorial: it is due from Start without any
    // game event.
    world.AddTutorial({TutorialWorld::Tap(), TutorialWorld::Tap(), TutorialWorld::Tap()});
    // Started before the screens are up on purpose, so that the tutorial has to wait; several
    // tests below do it the other way round and see it start at once.
    TutorialSystem& system = world.Start();
    EXPECT_EQ(system.CurrentTutorialState(), nullptr) << "the overlay is not up yet";
    EXPECT_EQ(system.WaitingTutorials(), 1);

    world.ScreensUp();
    world.Step(0.05);
    ASSERT_EQ(system.CurrentTutorialState(), &world.TutorialAt(0));
    // The comparison covers the order as well: the transmission box is put away and its text
    // cleared before the overlay is shown.
    EXPECT_EQ(world.screens.calls,
              (std::vector<std::string>{"DeactiveTransmissionBox", "ClearTransmissionText", "Show"}));
    EXPECT_EQ(world.screens.texts.size(), 1u);
    EXPECT_TRUE(world.screens.tapAnywhere);

    // The next step's objective subscribes during the raise: it must not see that same tap.
    world.TapAnywhere();
    // Steps count from 0, so one tap leads to 1. A value of 2 would mean the new step had also
    // taken the same tap.
    EXPECT_EQ(world.TutorialAt(0).CurrentTutorialStep, 1);
    EXPECT_EQ(world.screens.texts.size(), 2u);
    world.TapAnywhere();
    world.TapAnywhere();
    EXPECT_TRUE(world.TutorialAt(0).IsComplete);
    EXPECT_EQ(system.CurrentTutorialState(), nullptr);
    EXPECT_TRUE(world.screens.shown) << "after a first-init tutorial the overlay stays";
    // The first two taps log the step moved to, 1 and then 2. The third finds no next step, so
    // index 2 is logged again.
    EXPECT_EQ(world.analytics.steps, (std::vector<int>{1, 2, 2})) << "the last step logs its own index";
    EXPECT_EQ(world.analytics.completed.size(), 1u);

    world.TapAnywhere();
    EXPECT_EQ(world.analytics.steps.size(), 3u) << "a completed tutorial hears no more taps";

    // Writes the state as a save would, since completion has to outlast the session and not just
    // sit in memory.
    Dravik::State::Json saved;
    world.TutorialAt(0).Write(saved);
    EXPECT_EQ(saved["IsComplete"], true) << "completion is in the saved record";
}

TEST(TutorialSystemTest, TriggersDuringARunningTutorialWaitAndStartOneAfterTheOther)
{
    TutorialWorld world;
    Dravik::Data::OreData* ore = world.AddOre(1.0f);
    Dravik::Data::DepositData* deposit = world.AddDeposit(10.0f, 1.0f, 5.0f, {{ore, 1.0f}});
    world.AddTutorial({TutorialWorld::Tap()});
    world.AddTutorial({TutorialWorld::Tap(), TutorialWorld::Tap()}, OnDeposit(deposit));
    // Accepts any deposit with one ore, so the single purchase below fires this trigger and the
    // previous one together, which gives two waiting tutorials.
    world.AddTutorial({TutorialWorld::Tap()}, OnDeposit(nullptr, 1));
    world.ScreensUp();
    TutorialSystem& system = world.Start();
    // The screens were up before Start, so the first-init tutorial runs without needing a Step.
    ASSERT_EQ(system.CurrentTutorialState(), &world.TutorialAt(0));

    world.events->Tutorial.OnUnlockDeposit(deposit);
    EXPECT_EQ(system.WaitingTutorials(), 2);
    world.Step(0.05);
    EXPECT_EQ(system.CurrentTutorialState(), &world.TutorialAt(0)) << "one tutorial at a time";

    // A completion of a waiting tutorial's state changes nothing.
    world.events->Tutorial.OnStepComplete(&world.TutorialAt(1));
    EXPECT_EQ(world.TutorialAt(1).CurrentTutorialStep, 0);
    EXPECT_FALSE(world.TutorialAt(1).IsComplete);

    world.TapAnywhere();
    EXPECT_TRUE(world.TutorialAt(0).IsComplete);
    EXPECT_EQ(system.CurrentTutorialState(), nullptr) << "the waiting ones start on the next step";
    world.Step(0.05);
    EXPECT_EQ(system.CurrentTutorialState(), &world.TutorialAt(1)) << "in the order their triggers fired";
    // Two taps, because this tutorial has two steps.
    world.TapAnywhere();
    world.TapAnywhere();
    EXPECT_TRUE(world.TutorialAt(1).IsComplete);
    EXPECT_FALSE(world.screens.shown) << "a triggered tutorial hides the overlay when done";
    world.Step(0.05);
    EXPECT_EQ(system.CurrentTutorialState(), &world.TutorialAt(2));
    EXPECT_EQ(system.WaitingTutorials(), 0);

    // Fired once per arming.
    world.TapAnywhere();
    // The same deposit matched both triggers the first time, so a count of zero shows that neither
    // reacts again.
    world.events->Tutorial.OnUnlockDeposit(deposit);
    EXPECT_EQ(system.WaitingTutorials(), 0);
}

TEST(TutorialSystemTest, ATriggerRaisedDuringAReplaySliceStartsOnTheNextFrame)
{
    TutorialWorld world;
    Dravik::Data::OreData* ore = world.AddOre(1.0f);
    Dravik::Data::DepositData* deposit = world.AddDeposit(10.0f, 1.0f, 5.0f, {{ore, 1.0f}});
    world.AddTutorial({TutorialWorld::Tap()}, OnDeposit(deposit));
    world.ScreensUp();
    TutorialSystem& system = world.Start();
    {
        // While this object lives, the thread counts as a worker; the closing brace ends that and
        // makes it the main thread again.
        auto slice = world.mainThread.AsWorker();
        world.events->Tutorial.OnUnlockDeposit(deposit);
        // Ten steps of 0.05 are half a second, ten times what a waiting tutorial otherwise needs
        // to start, so the slice and not a lack of time holds it back.
        world.Steps(10, 0.05);
        EXPECT_EQ(system.CurrentTutorialState(), nullptr) << "no screen work from a replay slice";
        EXPECT_TRUE(world.screens.calls.empty());
    }
    // The trigger fired inside the slice was kept, not lost: the first step outside it starts the
    // tutorial.
    world.Step(0.05);
    EXPECT_EQ(system.CurrentTutorialState(), &world.TutorialAt(0));
}

TEST(TutorialSystemTest, TriggerConditions)
{
    struct Case
    {
        const char* name;
        int minOres;
        bool anyDeposit;
        bool buyTarget; // buy the trigger's own deposit, else the other one
        bool fires;
    };
    // Both deposits hold two ores. A minimum of 2 is met (2 >= 2) even by the deposit that is not
    // the target, while a minimum of 3 fails although the target is bought.
    const Case cases[] = {
        {"the named deposit", 0, false, true, true},
        {"another deposit", 0, false, false, false},
        {"any deposit with enough ores", 2, true, false, true},
        {"too few ores", 3, true, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TutorialWorld world;
        Dravik::Data::OreData* a = world.AddOre(1.0f);
        Dravik::Data::OreData* b = world.AddOre(2.0f);
        Dravik::Data::DepositData* target = world.AddDeposit(10.0f, 1.0f, 5.0f, {{a, 0.5f}, {b, 0.5f}});
        // Same figures and ores as the target, so the two differ in identity alone and a match by
        // content would be caught.
        Dravik::Data::DepositData* other = world.AddDeposit(10.0f, 1.0f, 5.0f, {{a, 0.5f}, {b, 0.5f}});
        world.AddTutorial({TutorialWorld::Tap()}, OnDeposit(c.anyDeposit ? nullptr : target, c.minOres));
        world.ScreensUp();
        TutorialSystem& system = world.Start();
        world.events->Tutorial.OnUnlockDeposit(c.buyTarget ? target : other);
        // Read without a Step in between: with the overlay up and nothing running, the start
        // happens during the raise.
        EXPECT_EQ(system.CurrentTutorialState() != nullptr, c.fires);
    }
}

TEST(TutorialSystemTest, TheMissionTriggerFiresForItsOwnMissionOnly)
{
    TutorialWorld world;
    // Two definitions left at their defaults, so the trigger can tell them apart by address and
    // not by content.
    Dravik::Data::Missions::MissionDefinition first, second;
    auto trigger = std::make_shared<TutorialTriggers::OnCompleteMissionTutorialTrigger>();
    trigger->_mission = engine::AssetRef<Dravik::Data::Missions::MissionData>("Mission001", &first);
    world.AddTutorial({TutorialWorld::Tap()}, trigger);
    auto rank = std::make_shared<TutorialTriggers::RankUpTutorialTrigger>();
    rank->_rankTarget = 3;
    world.AddTutorial({TutorialWorld::Tap()}, rank);
    world.ScreensUp();
    TutorialSystem& system = world.Start();

    // Two near misses: the other mission, and rank 2 where the target is 3. Neither may queue
    // anything.
    world.events->Tutorial.OnMissionComplete(&second);
    world.events->Tutorial.OnRankUp(2);
    EXPECT_EQ(system.WaitingTutorials(), 0);
    world.events->Tutorial.OnMissionComplete(&first);
    EXPECT_EQ(system.CurrentTutorialState(), &world.TutorialAt(0));
    // The mission's tutorial is already running, so the rank trigger shows in the waiting count
    // and not as the current tutorial.
    world.events->Tutorial.OnRankUp(3);
    EXPECT_EQ(system.WaitingTutorials(), 1);
}

TEST(TutorialSystemTest, ObjectivesPointFirstAndCompleteOnTheirOwnTargetOnly)
{
    TutorialWorld world;
    Dravik::Data::OreData* iron = world.AddOre(1.0f);
    Dravik::Data::OreData* gold = world.AddOre(5.0f);
    Dravik::Data::DepositData* first = world.AddDeposit(10.0f, 1.0f, 5.0f, {{iron, 1.0f}});
    Dravik::Data::DepositData* second = world.AddDeposit(10.0f, 1.0f, 5.0f, {{gold, 1.0f}});
    auto purchase = std::make_shared<TutorialObjectives::PurchaseDeposit>();
    purchase->_depositData = engine::AssetRef<Dravik::Data::DepositData>("first", first);
    auto sell = std::make_shared<TutorialObjectives::SellOreTutorialObjective>();
    sell->_oreTarget = engine::AssetRef<Dravik::Data::OreData>("iron", iron);
    auto open = std::make_shared<TutorialObjectives::OnOpenMenuTutorialObjective>();
    open->_menuTarget = "ResourcesMenu";
    // The order of these objectives fixes the order of the events raised below; each step listens
    // for its own event while it is current.
    world.AddTutorial({purchase, std::make_shared<TutorialObjectives::UpgradeDeposit>(), sell, open});
    world.ScreensUp();
    world.Start();
    auto& screens = world.screens;
    const TutorialState& tutorial = world.TutorialAt(0);
    // The first objective points as soon as its step starts, before any event has been raised.
    EXPECT_EQ(screens.indicators, (std::vector<int>{static_cast<int>(PressIndicatorType::FirstDeposit)}));

    world.events->Tutorial.OnUnlockDeposit(second);
    EXPECT_EQ(tutorial.CurrentTutorialStep, 0) << "another deposit";
    world.events->Tutorial.OnUnlockDeposit(first);
    EXPECT_EQ(tutorial.CurrentTutorialStep, 1);
    EXPECT_EQ(screens.calls.back(), "Bars") << "the first deposit brings the HUD's bars in";
    // 0 is the FirstDeposit pointer from the start and -1 records the stop. Were the two swapped
    // to {0, 1, -1}, the stop would remove the new step's pointer.
    EXPECT_EQ(screens.indicators, (std::vector<int>{0, -1, 1})) << "stopped before the next one points";

    // The upgrade objective names no deposit, so the event carries none and completes the step.
    world.events->Tutorial.OnUpgradeDeposit();
    EXPECT_EQ(tutorial.CurrentTutorialStep, 2);

    Dravik::State::ResourceOreState goldStock(gold), ironStock(iron);
    // Gold is selected and sold first, the full sequence that would complete the step for the
    // right ore, so the ore alone decides.
    world.events->Resources.OnSelected(&goldStock);
    world.events->Resources.OnSell(&goldStock);
    EXPECT_EQ(tutorial.CurrentTutorialStep, 2) << "another ore";
    world.events->Resources.OnSelected(&ironStock);
    // Selecting the right ore moves the pointer to the sell button; the step itself waits for the
    // sale.
    EXPECT_EQ(screens.indicators.back(), static_cast<int>(PressIndicatorType::SellOreSell));
    world.events->Resources.OnSell(&ironStock);
    EXPECT_EQ(tutorial.CurrentTutorialStep, 3);
    // The sale starts the last step, whose target ResourcesMenu is pointed at through the mother
    // ship.
    EXPECT_EQ(screens.indicators.back(), static_cast<int>(PressIndicatorType::MotherShip));
}

TEST(TutorialSystemTest, OpenMenuTargetsAndTheirStandIns)
{
    using O = TutorialObjectives::OnOpenMenuTutorialObjective;
    struct Case
    {
        const char* target;
        const char* opened;
        bool matches;
    };
    const Case cases[] = {
        {"ResourcesMenu", "ResourcesMenu", true},
        {"ResourcesMenu", "ResourcesMenuAlternate", true},
        {"ResourcesMenuAlternate", "ResourcesMenu", false},
        {"ResearchMenu", "BuildingMenu", true},
        {"BuildingMenu", "ResearchMenu", false},
        {"BoostsMenu", "StoreMenu", false},
        {"", "ResourcesMenu", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.target) + " / " + c.opened);
        // The target comes first and the opened menu second; swapping them would reverse the
        // one-way rows.
        EXPECT_EQ(O::Matches(c.target, c.opened), c.matches);
    }
    // The alternate menu shares the mother ship pointer. A menu without a pointer gives nullopt,
    // so callers have to allow for a step that points at nothing.
    EXPECT_EQ(O::IndicatorFor("ResourcesMenuAlternate"), PressIndicatorType::MotherShip);
    EXPECT_EQ(O::IndicatorFor("ResearchMenu"), PressIndicatorType::ResearchMenu);
    EXPECT_EQ(O::IndicatorFor("BoostsMenu"), PressIndicatorType::BoostsMenu);
    EXPECT_EQ(O::IndicatorFor("StoreMenu"), std::nullopt);
    EXPECT_EQ(O::IndicatorFor(""), std::nullopt);
}

TEST(TutorialSystemTest, ASecondSceneArmsTheTriggersOnItsOwnHubs)
{
    Dravik::Data::DepositData bought; // designer data: lives longer than both scenes
    Dravik::Data::DepositData* deposit = &bought;
    // Kept by the test as well as by the tutorial, so it can be asked whether it listens in both
    // scenes. With no deposit named and a minimum of 0, even the empty deposit above fires it.
    auto trigger = OnDeposit(nullptr, 0);
    std::unique_ptr<TutorialWorld> world = std::make_unique<TutorialWorld>();
    world->AddTutorial({TutorialWorld::Tap()}, trigger);
    world->Start();
    EXPECT_TRUE(trigger->IsListening());
    // The scene ends with the tutorial unfinished: its hubs and registry go, the designer data stays.
    std::vector<std::unique_ptr<::TutorialData>> keep = std::move(world->tutorials);
    std::vector<std::unique_ptr<::TutorialStep>> keepSteps = std::move(world->steps);
    // Destroys the first scene's hubs while the trigger lives on, so its next arming has to use
    // the new hubs.
    world.reset();

    TutorialWorld next;
    next.tutorials = std::move(keep);
    next.steps = std::move(keepSteps);
    // The lists were moved in directly and not through AddTutorial, so they have to be published
    // before Start can arm them.
    next.Publish();
    next.ScreensUp();
    TutorialSystem& system = next.Start();
    EXPECT_TRUE(trigger->IsListening());
    // Raised on the second world's hub: the tutorial starts only if the trigger now listens there.
    next.events->Tutorial.OnUnlockDeposit(deposit);
    EXPECT_EQ(system.CurrentTutorialState(), &next.TutorialAt(0));
    EXPECT_EQ(next.TutorialAt(0).CurrentTutorialStep, 0) << "an interrupted tutorial starts again at its first step";
}
} // namespace
