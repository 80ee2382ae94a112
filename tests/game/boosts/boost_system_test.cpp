/*
 * Drives the boost system end to end through the event hub and checks the game state, the saved
 * records and the calls made on its outside interfaces. A test adds boost kinds, puts them in the
 * configuration, may load saved records, then starts a system and fires the button events the UI
 * would fire. Game time moves through the shared DeltaTime and the scheduler, so no test waits on
 * a real clock. The configuration has to be filled before a system starts, because starting
 * matches the saved records to the configured boosts and puts running effects back on.
 */
#include "framework/events/game_events.h"
#include "framework/scheduling/scheduler.h"
#include "framework/services/service_locator.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/deposit_boost.h"
#include "game/boosts/i_boost_screens.h"
#include "game/boosts/idle_time_boost.h"
#include "game/boosts/mining_boost.h"
#include "game/config/game_config.h"
#include "game/data/ship_data.h"
#include "game/save/index_serializer.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace Dravik::Data::Boosts;
using Corvane::Services::ServiceLocator;
using Dravik::Core::BoostSystem;
using Dravik::State::BoostState;

// One object stands behind three interfaces, so calls to the screens, the ads and the analytics
// land in a single list and a test can compare their order across all three.
struct Fakes : IBoostScreens, IRewardedAds, IBoostAnalytics
{
    // Entries are in call order. Tests compare the whole list, so an extra call fails them just as
    // a missing one does; clear it before the part under test.
    std::vector<std::string> calls;
    bool adReady = true;
    void PlaySound(UISoundType sound) override
    {
        // Any sound other than CannotPurchase is recorded as "Confirm", so these tests cannot tell
        // the other sounds apart.
        calls.push_back(sound == UISoundType::CannotPurchase ? "CannotPurchase" : "Confirm");
    }
    void ShowDepositSelectPopup(BoostState&) override { calls.push_back("DepositSelectPopup"); }
    void ShowTimeBoostPopup() override { calls.push_back("ShowTimeBoostPopup"); }
    void HideTimeBoostPopup() override { calls.push_back("HideTimeBoostPopup"); }
    bool IsRewardedAdReady() const override { return adReady; }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
    // The amount is dropped and the item name is kept, so a wrong logged amount would not show up
    // here; the wallet checks cover what was really spent.
    void LogSpendHC(const std::string& item, float) override { calls.push_back("LogSpendHC " + item); }
    void LogMiningBoostBought() override { calls.push_back("LogMiningBoostBought"); }
    void LogIdleTimeBoostBought() override { calls.push_back("LogIdleTimeBoostBought"); }
    void LogCashBoostBought() override { calls.push_back("LogCashBoostBought"); }
    void LogProductionBoostBought() override { calls.push_back("LogProductionBoostBought"); }
    void LogDepositBoostBought() override { calls.push_back("LogDepositBoostBought"); }
    void LogTimeBoostBought() override { calls.push_back("LogTimeBoostBought"); }
    void LogAdFinished(const char* type) override { calls.push_back(std::string("LogAdFinished ") + type); }
    void LogIdleTimeAdFinished() override { calls.push_back("LogIdleTimeAdFinished"); }
};

// A registry with the state, hubs, scheduler, serializer and fakes; boosts are built in code.
class Boosts : public ::testing::Test
{
protected:
    // The registry is global to the process, so it is emptied first to drop whatever an earlier
    // test left. Everything a system looks up has to be registered before Start runs.
    Boosts()
    {
        ServiceLocator::Reset();
        ServiceLocator& services = ServiceLocator::Instance();
        services.RegisterInstance<Dravik::Data::GameConfig>(&config);
        services.Register<Dravik::Events::GameEvents>();
        // The hub is created by the registry, and the fixture keeps a pointer to that same object
        // so that tests fire events on the one the system listens to.
        events = services.Resolve<Dravik::Events::GameEvents>();
        services.RegisterInstance<Dravik::State::GameState>(&state);
        services.RegisterInstance<Corvane::Scheduling::IScheduler>(
            static_cast<Corvane::Scheduling::IScheduler*>(&scheduler));
        services.RegisterInstance<Dravik::Data::Serializer::ISerializer>(
            static_cast<Dravik::Data::Serializer::ISerializer*>(&serializer));
        // Fakes has three bases, and each base part can sit at a different address, so each
        // registration passes the pointer converted to the interface it is registered under.
        services.RegisterInstance<IBoostScreens>(static_cast<IBoostScreens*>(&fakes));
        services.RegisterInstance<IRewardedAds>(static_cast<IRewardedAds*>(&fakes));
        services.RegisterInstance<IBoostAnalytics>(static_cast<IBoostAnalytics*>(&fakes));
    }
    // Systems are disposed while the services are still registered, and the registry is emptied
    // after that. A test may already have disposed its system, so Dispose has to stand being
    // called twice.
    ~Boosts() override
    {
        for (auto& system : systems)
        {
            system->Dispose();
        }
        ServiceLocator::Reset();
    }

    // Builds a boost of the given kind with its duration in seconds and its price in relics. The
    // fixture owns the boost; the raw pointer returned stays valid until owned is cleared or the
    // fixture ends.
    template <class Kind> Kind* Add(float seconds, float cost)
    {
        auto kind = std::make_unique<Kind>();
        kind->SetTime(seconds);
        kind->SetCost(cost);
        Kind* raw = kind.get();
        owned.push_back(std::move(kind));
        return raw;
    }

    // The order of the list matters: a saved reference such as "BID#1" means the first boost given
    // here, counting from one. The list goes into the configuration first because the serializer
    // is then given the configuration's own list.
    void Configure(std::vector<BoostData*> boosts)
    {
        config.SetBoosts(std::move(boosts));
        serializer.Register<BoostData>("BID", config.Boosts());
        serializer.Register<Dravik::Data::ShipData>("SID", config.Ships());
    }

    // Records as a save holds them, read the way a load reads them.
    void Saved(std::initializer_list<Dravik::State::Json> records)
    {
        // Puts a fresh list in the optional, so a second call replaces the earlier records.
        // Without any call the list is left as it was and Start works from the configuration
        // alone.
        state.Boosts.emplace();
        for (const Dravik::State::Json& record : records)
        {
            auto boost = std::make_unique<BoostState>();
            boost->Read(record);
            state.Boosts->push_back(std::move(boost));
        }
    }

    // The boost records as the save writes them.
    Dravik::State::Json Written() { return state.ToJson()["Boosts"]; }

    // Systems are held by pointer, so the returned reference stays valid when another one is
    // started. Boosts, deposits and saved records that should matter at start-up must be in place
    // before this call.
    BoostSystem& Start()
    {
        systems.push_back(std::make_unique<BoostSystem>());
        systems.back()->Initialize(ServiceLocator::Instance());
        return *systems.back();
    }

    // Advances the game by one frame of the given length. DeltaTime keeps its value afterwards, so
    // a boost triggered right after Step(1.0) starts with one second still in it; tests that count
    // steps set it to 0 before the first trigger.
    void Step(double seconds)
    {
        // Game time is in ticks of 100 nanoseconds, so 1.0 second becomes 10,000,000.
        state.DeltaTime = static_cast<std::int64_t>(seconds * 10'000'000.0);
        scheduler.Update();
        scheduler.CatchUp();
    }

    // Deposits are held by unique_ptr, so the returned pointer survives later growth of the list.
    Dravik::State::DepositState* Place()
    {
        state.Deposits.push_back(std::make_unique<Dravik::State::DepositState>());
        return state.Deposits.back().get();
    }

    // Members are destroyed in reverse order: the systems go first, then the boosts, and the state
    // and configuration they refer to go last. Keep that order when adding a member.
    Dravik::Data::GameConfig config;
    Dravik::State::GameState state;
    Corvane::Scheduling::Scheduler scheduler{100};
    Dravik::Data::Serializer::IndexSerializer serializer;
    Dravik::Events::GameEvents* events = nullptr;
    Fakes fakes;
    std::vector<std::unique_ptr<BoostData>> owned;
    std::vector<std::unique_ptr<BoostSystem>> systems;
};

TEST_F(Boosts, TriggerUsesAChargeOrPaysRelicsOrRefuses)
{
    // One row gives the charges and relics before the trigger and what both must be after it. The
    // field runs also decides the expected mine rate and the number of activation events.
    struct Case
    {
        const char* name;
        int charges;
        float relics;
        int chargesAfter;
        float relicsAfter;
        bool runs;
        std::vector<std::string> calls;
    };
    // The boost costs 10 relics. With 2 charges one is used and the relics are untouched; with no
    // charge, 100 relics drop to 90 and the spend is logged; 5 relics are too few, so nothing
    // changes but the refusal sound.
    const std::vector<Case> cases = {
        {"a charge", 2, 0.0f, 1, 0.0f, true, {"Confirm"}},
        {"relics", 0, 100.0f, 0, 90.0f, true, {"LogSpendHC ", "LogMiningBoostBought", "Confirm"}},
        {"too few relics", 0, 5.0f, 0, 5.0f, false, {"CannotPurchase"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture is shared by all rows, so each one starts from empty lists. The boosts can
        // be freed before the system objects here because the previous row ended by disposing its
        // system.
        owned.clear();
        systems.clear();
        fakes.calls.clear();
        // With no saved list, Start has to make the records from the configuration, so charges
        // from the previous row cannot leak into this one.
        state.Boosts.reset();
        state.DepositMineRate = 1.0f;
        MiningBoost* mining = Add<MiningBoost>(60.0f, 10.0f);
        Configure({mining});
        BoostSystem& system = Start();
        BoostState* boost = system.Boosts().front().get();
        boost->Amount = c.charges;
        state.Wallet.HardCurrency = c.relics;
        int activated = 0;
        // The handler refers to the local counter, which is declared first and so outlives the
        // connection object.
        auto counting = events->Boosts.Activated.Connect([&activated](BoostState*) { ++activated; });

        events->UI.OnBoostTriggered(boost);

        EXPECT_EQ(boost->Amount, c.chargesAfter);
        EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, c.relicsAfter);
        EXPECT_EQ(boost->Active(), c.runs);
        EXPECT_FLOAT_EQ(state.DepositMineRate, c.runs ? 1.2f : 1.0f);
        EXPECT_EQ(activated, c.runs ? 1 : 0);
        EXPECT_EQ(fakes.calls, c.calls);
        EXPECT_EQ(Written()[0]["Amount"], c.chargesAfter) << "the saved record follows";
        // The event hub outlives the row. A system still listening would answer the next row's
        // trigger as well.
        system.Dispose();
    }
}

TEST_F(Boosts, TimedBoostUndoesItsEffectAfterItsGameTime)
{
    MiningBoost* mining = Add<MiningBoost>(10.0f, 0.0f);
    Configure({mining});
    Dravik::State::DepositState* deposit = Place();
    deposit->MineRateX = 3.0f;
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    boost->Amount = 1;
    // With no time in the current frame, the start itself adds nothing and the steps below can be
    // counted exactly.
    state.DeltaTime = 0;

    events->UI.OnBoostTriggered(boost);
    // The boost multiplies a placed deposit's own rate as well as the global one: 3.0 times 1.2 is
    // 3.6.
    EXPECT_FLOAT_EQ(deposit->MineRateX, 3.6f);

    // The one charge is gone, but the boost costs 0 relics, so the refusal comes from the boost
    // still running and not from its price.
    events->UI.OnBoostTriggered(boost);
    EXPECT_EQ(fakes.calls.back(), "CannotPurchase") << "a running boost cannot start again";

    // Nine steps give 90,000,000 ticks, one second short of the 100,000,000 that a 10-second boost
    // lasts.
    for (int second = 0; second < 9; ++second)
    {
        Step(1.0);
    }
    EXPECT_TRUE(boost->Active());
    EXPECT_EQ(Written()[0]["Ticks"], 90'000'000);
    EXPECT_EQ(Written()[0]["Reset"], true);
    // The tenth step reaches the full duration, so the boost stops reading as active, but its
    // effect is still on until the timer runs once more.
    Step(1.0);
    EXPECT_FALSE(boost->Active());
    Step(0.0); // the timer notices in the step after its time is up
    EXPECT_FLOAT_EQ(deposit->MineRateX, 3.0f);
    EXPECT_FLOAT_EQ(state.DepositMineRate, 1.0f);
    EXPECT_EQ(boost->Ticks, 0);
    EXPECT_EQ(Written()[0]["Reset"], false);
    EXPECT_EQ(Written()[0]["Ticks"], 0);
}

TEST_F(Boosts, RestartBeforeTheTimerEndsIsRefusedAndTheEffectComesOffOnce)
{
    // Between the step that passes the duration and the next one, the boost no longer reads as running but its
    // timer has not taken the effect off yet.
    MiningBoost* mining = Add<MiningBoost>(2.0f, 0.0f);
    Configure({mining});
    Dravik::State::DepositState* deposit = Place();
    deposit->MineRateX = 3.0f;
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    boost->Amount = 2;
    state.DeltaTime = 0;
    events->UI.OnBoostTriggered(boost);
    // Two steps of one second use up the whole 2-second duration and stop exactly in the gap
    // before the timer's last run.
    Step(1.0);
    Step(1.0);
    ASSERT_FALSE(boost->Active());
    ASSERT_FLOAT_EQ(deposit->MineRateX, 3.6f);

    events->UI.OnBoostTriggered(boost);
    EXPECT_EQ(fakes.calls.back(), "CannotPurchase");
    EXPECT_EQ(boost->Amount, 1) << "no charge is used";
    // This step lets the timer finish. Had the refused trigger applied the effect again, the rate
    // would not be back at 3.0 here.
    Step(1.0);
    EXPECT_FLOAT_EQ(deposit->MineRateX, 3.0f) << "the effect came off once";

    events->UI.OnBoostTriggered(boost);
    EXPECT_TRUE(boost->Active()) << "once the timer ended, the boost starts again";
    EXPECT_EQ(boost->Amount, 0);
    EXPECT_FLOAT_EQ(deposit->MineRateX, 3.6f);
    // DeltaTime still holds one second from the last step when the boost restarts, unlike the 0 at
    // its first start, and two steps are now enough to take the effect off.
    Step(1.0);
    Step(1.0);
    EXPECT_FLOAT_EQ(deposit->MineRateX, 3.0f);
}

TEST_F(Boosts, TriggersAreRefusedWhileAReplayRuns)
{
    MiningBoost* mining = Add<MiningBoost>(10.0f, 0.0f);
    Configure({mining});
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    boost->Amount = 1;
    // Each pass sets exactly one of the two replay flags, so either flag alone must block both
    // buttons, with the charge kept and the boost idle.
    for (bool offline : {true, false})
    {
        SCOPED_TRACE(offline ? "offline replay" : "time boost replay");
        state.AdvanceTime = offline;
        state.AdvanceBoost = !offline;
        events->UI.OnBoostTriggered(boost);
        events->UI.OnBoostTriggeredSecondButton(boost);
        EXPECT_EQ(boost->Amount, 1);
        EXPECT_FALSE(boost->Active());
    }
}

TEST_F(Boosts, RunningBoostResumesAfterARestartWithItsEffect)
{
    MiningBoost* mining = Add<MiningBoost>(60.0f, 0.0f);
    Configure({mining});
    // 200,000,000 ticks are 20 of the 60 seconds, which leaves 40 to run after the restart.
    Saved({{{"Reset", true}, {"Amount", 2}, {"Ticks", 200'000'000}, {"_boost", "BID#1"}}});
    state.DeltaTime = 0;

    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();

    EXPECT_TRUE(boost->Active());
    EXPECT_EQ(boost->Amount, 2);
    EXPECT_FLOAT_EQ(state.DepositMineRate, 1.2f) << "the running share is back on after the start-up reset";
    // 39 steps bring the total to 59 seconds, still active. The next step reaches 60, and the
    // empty step after it lets the timer undo the effect.
    for (int second = 0; second < 39; ++second)
    {
        Step(1.0);
    }
    EXPECT_TRUE(boost->Active());
    Step(1.0);
    Step(0.0);
    EXPECT_FALSE(boost->Active());
    EXPECT_FLOAT_EQ(state.DepositMineRate, 1.0f);
}

TEST_F(Boosts, ChangedBoostListKeepsChargesByReferenceAndDropsVanishedOnes)
{
    MiningBoost* first = Add<MiningBoost>(60.0f, 0.0f);
    MiningBoost* second = Add<MiningBoost>(60.0f, 0.0f);
    MiningBoost* third = Add<MiningBoost>(60.0f, 0.0f);
    Configure({first, second, third});
    // The records are out of order on purpose: charges must follow the reference and not the
    // position. "BID#9" names no configured boost and is dropped, and 999,000,000,000 ticks are
    // 99,900 seconds, far past the 60 that boost lasts.
    Saved({{{"Reset", false}, {"Amount", 3}, {"Ticks", 0}, {"_boost", "BID#3"}},
           {{"Reset", false}, {"Amount", 4}, {"Ticks", 0}, {"_boost", "BID#1"}},
           {{"Reset", true}, {"Amount", 5}, {"Ticks", 10}, {"_boost", "BID#9"}},
           {{"Reset", true}, {"Amount", 6}, {"Ticks", 999'000'000'000}, {"_boost", "BID#2"}}});

    BoostSystem& system = Start();

    ASSERT_EQ(system.Boosts().size(), 3u);
    EXPECT_EQ(system.Boosts()[0]->Amount, 4);
    EXPECT_EQ(system.Boosts()[1]->Amount, 6);
    EXPECT_EQ(system.Boosts()[2]->Amount, 3);
    EXPECT_FALSE(system.Boosts()[1]->Reset) << "a record past its duration stops without an effect to undo";
    EXPECT_FLOAT_EQ(state.DepositMineRate, 1.0f) << "no effect for the vanished or finished boosts";
    EXPECT_EQ(scheduler.Count(), 0u);
    // The save is rewritten in configuration order with one record for each configured boost, so
    // the third entry is now "BID#3", which came first in the loaded list.
    ASSERT_EQ(Written().size(), 3u);
    EXPECT_EQ(Written()[2]["_boost"], "BID#3");
}

TEST_F(Boosts, SavedGameResumesItsRunningBoostAndItsTimerWritesTheTypedRecord)
{
    // A running (20 of 60 s), an idle (3 charges) and a stale running boost, in the raw-record save form.
    std::ifstream in(std::string(OREBIT_FIXTURES_DIR) + "/game/boosts_save.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that cannot be opened leaves the text empty, so this stops the test with a clear
    // message before the parser sees it.
    ASSERT_FALSE(text.str().empty()) << "tests/fixtures/game/boosts_save.json is missing";
    // Elements of a braced list are evaluated from left to right, so the boosts are created in the
    // order their references count them.
    Configure({Add<MiningBoost>(60.0f, 0.0f), Add<MiningBoost>(3600.0f, 0.0f), Add<MiningBoost>(60.0f, 0.0f)});
    std::unique_ptr<Dravik::State::GameState> loaded = Dravik::State::GameState::FromSaveText(text.str());
    state.Boosts = std::move(loaded->Boosts);
    // Moving the list keeps each record at its address, so this pointer can show later that Start
    // kept the loaded record and did not copy it.
    const BoostState* running = state.Boosts->at(0).get();
    state.DeltaTime = 0;

    BoostSystem& system = Start();

    ASSERT_EQ(system.Boosts().size(), 3u);
    EXPECT_EQ(system.Boosts()[0].get(), running) << "the loaded record itself is the one the system runs";
    EXPECT_FLOAT_EQ(state.DepositMineRate, 1.2f) << "only the running boost's share is back on";
    EXPECT_EQ(scheduler.Count(), 1u);
    EXPECT_EQ(system.Boosts()[1]->Amount, 3);
    const Dravik::State::Json afterStart = Written();
    EXPECT_EQ(afterStart[2], Dravik::State::Json({{"Reset", false}, {"Amount", 0}, {"Ticks", 0}, {"_boost", "BID#3"}}))
        << "the stale timer is stopped";

    for (int second = 0; second < 10; ++second)
    {
        Step(1.0);
    }
    // 200,000,000 saved ticks plus ten steps of 10,000,000 make 300,000,000, while the idle
    // boost's record stays as it was after the start.
    EXPECT_EQ(Written()[0],
              Dravik::State::Json({{"Reset", true}, {"Amount", 2}, {"Ticks", 300'000'000}, {"_boost", "BID#1"}}));
    EXPECT_EQ(Written()[1], afterStart[1]);
}

TEST_F(Boosts, DepositBoostAsksForADepositThenBoostsThatOne)
{
    DepositBoost* overdrive = Add<DepositBoost>(5.0f, 0.0f);
    overdrive->SetBoost(10.0f);
    Configure({overdrive});
    Dravik::Data::DepositData type;
    Dravik::State::DepositState* deposit = Place();
    deposit->Type = &type;
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    boost->Amount = 1;

    // No deposit is selected yet, so the system asks for one, plays the refusal sound and keeps
    // the charge.
    events->UI.OnBoostTriggered(boost);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"DepositSelectPopup", "CannotPurchase"}));
    EXPECT_EQ(boost->Amount, 1);

    state.SelectedDeposit = deposit;
    events->UI.OnBoostTriggered(boost);
    EXPECT_FLOAT_EQ(deposit->MineRateX, 10.0f);
    EXPECT_FLOAT_EQ(deposit->ShipSpeedX, 10.0f);
    EXPECT_FLOAT_EQ(deposit->ShipCargoX, 10.0f);

    // The loop runs six times: five steps cover the 5 seconds and one more lets the timer take the
    // effect off.
    for (int second = 0; second <= 5; ++second)
    {
        Step(1.0);
    }
    EXPECT_FLOAT_EQ(deposit->MineRateX, 1.0f);
    EXPECT_TRUE(deposit->overdriveEndTrigger);
    EXPECT_EQ(state.SelectedDeposit, nullptr);
}

TEST_F(Boosts, IdleTimeButtonsStopAtTheMaximum)
{
    IdleTimeBoost* idle = Add<IdleTimeBoost>(0.0f, 10.0f);
    idle->SetIdleTimeIncreament(1.0f);
    idle->SetMaxIdleTime(2.5f);
    Configure({idle});
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    state.Wallet.HardCurrency = 100.0f;

    // 2.0 plus the increment of 1.0 would be 3.0, which is cut to the maximum of 2.5. The full 10
    // relics are charged even though only half an hour-unit step is gained.
    state.IdleTime = 2.0f;
    events->UI.OnBoostTriggeredSecondButton(boost);
    EXPECT_FLOAT_EQ(state.IdleTime, 2.5f);
    EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, 90.0f);

    fakes.calls.clear();
    // At the maximum both buttons refuse before anything happens: no video is shown and no relics
    // are taken.
    events->UI.OnBoostTriggered(boost);
    events->UI.OnBoostTriggeredSecondButton(boost);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"CannotPurchase", "CannotPurchase"}));
    EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, 90.0f);
}

TEST_F(Boosts, IdleTimeVideoUsesAChargeOnlyWhenWatchedToTheEnd)
{
    IdleTimeBoost* idle = Add<IdleTimeBoost>(0.0f, 10.0f);
    idle->SetIdleTimeIncreament(1.0f);
    idle->SetMaxIdleTime(6.0f);
    Configure({idle});
    BoostSystem& system = Start();
    BoostState* boost = system.Boosts().front().get();
    boost->Amount = 1;
    state.IdleTime = 2.0f;
    state.Wallet.HardCurrency = 100.0f;
    int activated = 0;
    auto counting = events->Boosts.Activated.Connect([&activated](BoostState*) { ++activated; });

    // The trigger only opens the video; the charge and the idle time wait for its outcome. A
    // skipped video therefore leaves 1 charge and 2.0, and the next trigger can try again.
    events->UI.OnBoostTriggered(boost);
    events->RewardedAd.OnAdSkipped();
    EXPECT_EQ(boost->Amount, 1);
    EXPECT_FLOAT_EQ(state.IdleTime, 2.0f);
    EXPECT_EQ(activated, 0);

    events->UI.OnBoostTriggered(boost);
    events->RewardedAd.OnAdFinished();
    EXPECT_EQ(boost->Amount, 0);
    EXPECT_FLOAT_EQ(state.IdleTime, 3.0f);
    EXPECT_EQ(activated, 1);

    fakes.calls.clear();
    // No charge is left, yet a finished video still grants the increment, from 3.0 to 4.0, and the
    // relics stay at 100.
    events->UI.OnBoostTriggered(boost);
    events->RewardedAd.OnAdFinished();
    events->RewardedAd.OnAdFinished(); // a stray second outcome grants nothing
    EXPECT_FLOAT_EQ(state.IdleTime, 4.0f);
    EXPECT_FLOAT_EQ(state.Wallet.HardCurrency, 100.0f);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"ShowRewardedVideo", "LogAdFinished ad_idleTime",
                                                     "LogIdleTimeAdFinished", "Confirm"}))
        << "no relic spend is logged when none is spent";
}

} // namespace
