// The offer windows of every family over a scripted clock: first trigger, window length (-1 included), interval,
// the oldest-wins choice and the stop at the first blocked state.
#include "engine/core/log.h"
#include "store_world.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace store_test;
using namespace Dravik::State;
using std::chrono::seconds;

// All three are seconds, named in the order in which Begin hands them over: first trigger,
// interval, available time. With these values a family's first window can open at 601, runs
// through 2401, and the next one in the family may open at 6001.
constexpr int kFirst = 600;
constexpr int kInterval = 3600;
constexpr int kAvailable = 1800;

// Adds one timing for all families and a small catalogue to the scripted store. Tests make their
// own instance, and where the timing matters from case to case a fresh one per case, because a
// pass changes the states it walks.
class OfferWorld : public StoreSystemWorld
{
public:
    // Gives the five families the same timing, so one table of times can serve them all. It stands
    // apart from Begin for tests that need their own product list: they call this, set the list
    // and then call Start themselves.
    void Configure(const SpecialOfferConfig& timing)
    {
        config.SetPackageConfig(timing);
        config.SetCurrencyConfig(timing);
        config.SetFreeRelicsConfig(timing);
        config.SetAstronautConfig(timing);
        config.SetSLAstronautConfig(timing);
    }
    // The timing and the lists are in place before Start runs. The list order is part of what is
    // tested: states[0] of the relic packs is Relic_A, and among equally old candidates the
    // earlier one wins.
    StoreSystem& Begin(const SpecialOfferConfig& timing = {kFirst, kInterval, kAvailable})
    {
        Configure(timing);
        config.SetCurrencyProduct(ProductList<CurrencyProductData>({"Relic_A", "Relic_B", "Relic_C"}));
        config.SetPackagesProduct(ProductList<PackageProductData>({"Starter_1", "Starter_2", "Epic_1", "Legendary_1"}));
        config.SetSLAstronautProduct(ProductList<SLAstronautPackageData>({"Astro_1", "Astro_2"}));
        config.SetFreeRelicsProduct(ProductList<FreeRelicsProductData>({"FreeRelics"}));
        // The same asset name twice gives two slot states, which the test for several slots
        // starting in one pass depends on.
        config.SetAstronautProduct(ProductList<AstronautProductData>({"AstronautSlot", "AstronautSlot"}));
        return Start();
    }
    // Which states of a list have a running window.
    template <class TList> std::vector<bool> Active(TList& list)
    {
        std::vector<bool> active;
        for (auto& state : list)
        {
            // The answer holds for the clock's present time, so the same list can give another
            // result after At. The whole family is returned in list order, so a second window open
            // by mistake shows up in the comparison.
            active.push_back(Offers().IsOfferActive(*state));
        }
        return active;
    }
    StoreState& Store() { return state.Store; }
};

// One row per family: its pass and the list it walks.
struct Family
{
    const char* name;
    // Runs the family's offer pass at the clock's present time. Four rows reach it through a store
    // getter, which runs the pass as part of the call; the astronaut slots call it directly.
    std::function<void(StoreSystemWorld&)> pass;
    // Base pointers let one loop handle lists of different state types. They own nothing and are
    // valid only while the world they came from lives.
    std::function<std::vector<ProductState*>(StoreState&)> states;
};

// Keeps the list order, so index 0 is still the first candidate of the family.
template <class TList> std::vector<ProductState*> Raw(TList& list)
{
    std::vector<ProductState*> raw;
    for (auto& state : list)
    {
        raw.push_back(state.get());
    }
    return raw;
}

const Family kFamilies[] = {
    {"relic packs", [](StoreSystemWorld& w) { w.store->GetRelics(); },
     [](StoreState& s) { return Raw(s.CurrencyProductStates()); }},
    // The package pass only offers what the previous selection showed: the first call shows, the second offers.
    {"packages",
     [](StoreSystemWorld& w)
     {
         w.store->GetPackages();
         w.store->GetPackages();
     },
     [](StoreState& s) { return Raw(s.PackageProductState()); }},
    {"super-legendary packages", [](StoreSystemWorld& w) { w.store->GetSLAstronautPackages(); },
     [](StoreState& s) { return Raw(s.SLAstronautPackageStates()); }},
    {"free relics", [](StoreSystemWorld& w) { w.store->GetFreeRelics(); },
     [](StoreState& s) { return Raw(s.FreeRelicsStates()); }},
    {"astronaut slots", [](StoreSystemWorld& w) { w.Offers().UpdateAstronautSpecialOfferStates(); },
     [](StoreState& s) { return Raw(s.AstronautProductStates()); }},
};

TEST(SpecialOffersTest, NoFamilyOffersAnythingUntilItsFirstTriggerTimeHasPassed)
{
    struct Case
    {
        double at;
        bool opens;
    };
    // The trigger is strict: at 600 the 600 seconds have been reached but not passed, so the
    // window opens only at 601.
    const Case cases[] = {{0, false}, {599, false}, {600, false}, {601, true}};
    for (const Family& family : kFamilies)
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(family.name) + " at " + std::to_string(c.at));
            // A new world for each time and family keeps a row from starting with the clock or the
            // windows of the row before.
            OfferWorld world;
            world.Begin();
            world.At(c.at);
            family.pass(world);
            const std::vector<ProductState*> states = family.states(world.Store());
            ASSERT_FALSE(states.empty());
            EXPECT_EQ(world.Offers().IsOfferActive(*states[0]), c.opens) << "the first in list order starts";
            // A state that was never offered already counts its popup as shown. Starting a window
            // turns that to false, hence the negation: at 601 the window is open and the popup is
            // still due.
            EXPECT_EQ(states[0]->HasPopupShown(), !c.opens) << "a new window lets its popup show once";
            // The size check is for the free relics, whose list has a single entry. The slots are
            // left out because all that are due start together. Wrapping the literal in
            // std::string compares the text, not the pointers.
            if (states.size() > 1 && family.name != std::string("astronaut slots"))
            {
                EXPECT_FALSE(world.Offers().IsOfferActive(*states[1])) << "one window at a time per family";
            }
        }
    }
}

TEST(SpecialOffersTest, AWindowLastsItsAvailableTimeAndOneOfMinusOneNeverEnds)
{
    struct Case
    {
        int available;
        // Seconds since the window opened, not a time on the clock: 800 means the clock stands at
        // 601 + 800 = 1401, which leaves 1000 of the 1800 seconds.
        double after;
        bool active;
        // Compared only where the window runs. In the closed row SecondsLeft must hold no value at
        // all, which is not the same as 0 left.
        double secondsLeft;
    };
    // The last second belongs to the window: 1800 seconds after the start it is still active with
    // 0 left, and at 1801 it is closed. A length of -1 stays active with infinity left, even ten
    // years on.
    const Case cases[] = {
        {kAvailable, 0, true, kAvailable},
        {kAvailable, 800, true, 1000},
        {kAvailable, kAvailable, true, 0},
        {kAvailable, kAvailable + 1, false, 0},
        {-1, 0, true, std::numeric_limits<double>::infinity()},
        {-1, 10.0 * 365 * 86400, true, std::numeric_limits<double>::infinity()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("available " + std::to_string(c.available) + ", after " + std::to_string(c.after));
        OfferWorld world;
        world.Begin({kFirst, kInterval, c.available});
        world.At(kFirst + 1);
        world.store->GetRelics();
        ProductState& pack = *world.Store().CurrencyProductStates()[0];
        const auto opened = pack.TimeOfActivation();
        // The end is written when the window opens, not when it closes: 601 + 1800 = 2401. For -1
        // the same sum gives 600, before the start, so the stored end alone cannot tell whether
        // such a window is running.
        EXPECT_EQ(pack.LastTimeSpecialOfferActive(), opened + seconds(c.available))
            << "the planned end (one second before the start for -1)";
        world.At(kFirst + 1 + c.after);
        EXPECT_EQ(world.Offers().IsOfferActive(pack), c.active);
        const auto left = world.Offers().SecondsLeft(pack);
        // Fatal on a mismatch, because the value is dereferenced below.
        ASSERT_EQ(left.has_value(), c.active);
        if (c.active)
        {
            // Infinity compares equal to infinity here, so the -1 rows need no branch of their
            // own.
            EXPECT_DOUBLE_EQ(*left, c.secondsLeft);
        }
    }
}

TEST(SpecialOffersTest, AMinusOneWindowHoldsItsFamilyForEver)
{
    OfferWorld world;
    world.Begin({kFirst, kInterval, -1});
    world.At(kFirst + 1);
    world.store->GetRelics();
    // The passes run one after another in the same world. Each could close the first window or
    // start the second pack, and neither may happen: a window without an end keeps the other packs
    // of its family from ever getting a turn.
    for (double later : {1.0 * kInterval, 100.0 * kInterval, 10.0 * 365 * 86400})
    {
        SCOPED_TRACE(later);
        world.At(kFirst + 1 + later);
        world.store->GetRelics();
        EXPECT_EQ(world.Active(world.Store().CurrencyProductStates()), (std::vector<bool>{true, false, false}));
    }
}

TEST(SpecialOffersTest, AfterAWindowTheFamilyWaitsItsIntervalAndTheOldestGoesNext)
{
    OfferWorld world;
    world.Begin();
    world.At(kFirst + 1);
    world.store->GetRelics();
    auto& packs = world.Store().CurrencyProductStates();
    ASSERT_TRUE(world.Offers().IsOfferActive(*packs[0]));
    // This is 2401, still inside the window, so the first step looks at 2402. The interval counts
    // from 2401 and not from the pass that noticed the end: 6000 is too early, 6001 is due.
    const double end = kFirst + 1 + kAvailable;
    struct Step
    {
        double at;
        std::vector<bool> active;
    };
    // A is first in the list and its interval runs from its end: the walk stops at it until then. B and C were
    // never offered and are equally old: the earlier in list order, B, goes.
    const Step steps[] = {
        {end + 1, {false, false, false}},
        {end + kInterval - 1, {false, false, false}},
        {end + kInterval, {false, true, false}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.at);
        world.At(step.at);
        world.store->GetRelics();
        EXPECT_EQ(world.Active(packs), step.active);
    }
    // The wait up to 6001 held although the activation time went back to zero, so the interval
    // must rest on the separate end stamp. Clearing that stamp along with the activation time
    // would let the next window open at once.
    EXPECT_EQ(packs[0]->TimeOfActivation(), ProductState::ZeroDateTime()) << "the expired window was reset to idle";
}

TEST(SpecialOffersTest, TheWalkStopsAtTheFirstStateWhoseIntervalRunsEvenWithAnOlderCandidateBeforeIt)
{
    OfferWorld world;
    // Begin would install its own relic list with A in front, so this test configures, sets B
    // before A and starts by itself.
    world.Configure({kFirst, kInterval, kAvailable});
    // B never offered, listed before A; A's window ended ten minutes ago.
    world.config.SetCurrencyProduct(ProductList<CurrencyProductData>({"Relic_B", "Relic_A"}));
    world.Start();
    const double now = 10000;
    // A's past window is written by hand: opened at 7600, ended at 9400. Its interval of 3600
    // seconds therefore runs until 13000, which is now + 3000.
    world.At(now - 600 - kAvailable);
    auto& packs = world.Store().CurrencyProductStates();
    // Now reads the scripted clock, so each of the two stamps needs its own At call before it.
    packs[1]->SetTimeOfActivation(world.Offers().Now());
    world.At(now - 600);
    packs[1]->SetLastTimeSpecialOfferActive(world.Offers().Now());
    struct Step
    {
        double at;
        std::vector<bool> active;
    };
    // B is free and older, yet it has to wait until 13000 because the walk ends at A before a
    // winner is chosen. Once A's interval is over the walk completes, and B, with its zero time,
    // is the oldest.
    const Step steps[] = {
        {now, {false, false}},
        {now + 2999, {false, false}},
        {now + 3000, {true, false}},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.at);
        world.At(step.at);
        world.store->GetRelics();
        EXPECT_EQ(world.Active(packs), step.active);
    }
}

TEST(SpecialOffersTest, OnceEveryRelicPackWithAnOfferIdIsOfferBoughtACompletedPassClearsThemAll)
{
    OfferWorld world;
    world.Configure({kFirst, kInterval, kAvailable});
    world.config.SetCurrencyProduct(ProductList<CurrencyProductData>({"Relic_A", "Relic_B", "Relic_Plain"}));
    world.Start();
    auto& packs = world.Store().CurrencyProductStates();
    world.At(kFirst + 1);
    packs[0]->SetIsSpecialOfferPurchased(true);
    // This pack has no offer id, so its mark must not count when the pass decides whether the
    // family is complete. It is set only to show that the clearing reaches it as well.
    packs[2]->SetIsSpecialOfferPurchased(true);
    world.store->GetRelics();
    EXPECT_TRUE(packs[0]->IsSpecialOfferPurchased()) << "B is not bought yet";
    ASSERT_TRUE(world.Offers().IsOfferActive(*packs[1]));

    // B is granted as a grant does it: offer-bought, its window ended.
    packs[1]->SetIsSpecialOfferPurchased(true);
    packs[1]->SetTimeOfActivation(ProductState::ZeroDateTime());
    // The clock still stands at 601, so the clearing depends on the marks alone and not on time
    // having passed.
    world.Offers().UpdateCurrencySpecialOfferStates();
    for (auto& pack : packs)
    {
        SCOPED_TRACE(pack->ProductData()->AssetName());
        EXPECT_FALSE(pack->IsSpecialOfferPurchased()) << "cleared together, the pack without an offer id too";
    }
}

TEST(SpecialOffersTest, OnlyPackagesShownInTheStoreAreOffered)
{
    OfferWorld world;
    world.Begin();
    auto& packages = world.Store().PackageProductState();
    // Starter_1 is older in list order, but only Starter_2 is shown.
    packages[1]->SetIsPackageShownInStore(true);
    world.At(kFirst + 1);
    world.Offers().UpdatePackageSpecialOfferStates();
    EXPECT_EQ(world.Active(packages), (std::vector<bool>{false, true, false, false}));
}

TEST(SpecialOffersTest, EachSuperLegendaryPackageGetsOneWindowEver)
{
    OfferWorld world;
    world.Begin();
    auto& packages = world.Store().SLAstronautPackageStates();
    double at = kFirst + 1;
    const std::vector<bool> expected[] = {{true, false}, {false, true}, {false, false}, {false, false}};
    for (const auto& active : expected)
    {
        SCOPED_TRACE(at);
        world.At(at);
        world.store->GetSLAstronautPackages();
        EXPECT_EQ(world.Active(packages), active);
        // The step is 5401 seconds, so the passes run at 601, 6002, 11403 and 16804, each one
        // second after the previous interval could have ended. The third and fourth passes thus
        // stay empty because both packages had their turn, not because of the timing.
        at += kAvailable + kInterval + 1;
    }
    EXPECT_TRUE(packages[0]->IsSpecialOfferShownOnce());
    EXPECT_TRUE(packages[1]->IsSpecialOfferShownOnce());
}

TEST(SpecialOffersTest, IdleAstronautSlotsThatAreDueAllStartInOnePassWithOneEvent)
{
    OfferWorld world;
    world.Begin();
    auto& slots = world.Store().AstronautProductStates();
    struct Step
    {
        double at;
        bool active;
        // A running total since the world began, not the events of this step. Two slots starting
        // together add 1, so the last row reads 2 and not 4.
        int events;
    };
    const Step steps[] = {
        {kFirst + 1, true, 1},
        {kFirst + 100, true, 1},                        // running: nothing new
        {kFirst + 1 + kAvailable + 1, false, 1},        // ended, interval running
        {kFirst + 1 + kAvailable + kInterval, true, 2}, // both again, one more event
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.at);
        world.At(step.at);
        world.Offers().UpdateAstronautSpecialOfferStates();
        EXPECT_EQ(world.Active(slots), (std::vector<bool>{step.active, step.active}));
        EXPECT_EQ(world.astronautOffers, step.events);
    }
}

TEST(SpecialOffersTest, ACollectedGiftIsClearedAtTheNextPassAndTheNextWaitsAnIntervalFromTheGrant)
{
    OfferWorld world;
    world.Begin();
    auto& gift = *world.Store().FreeRelicsStates()[0];
    world.At(kFirst + 1);
    world.store->GetFreeRelics();
    ASSERT_TRUE(world.Offers().IsOfferActive(gift));
    world.At(kFirst + 100);
    ASSERT_TRUE(world.store->PurchaseProduct(gift));
    EXPECT_TRUE(gift.IsSpecialOfferPurchased());

    // One second after the grant the pass clears the bought mark, but the interval has only begun.
    // Clearing the mark must not reopen the gift by itself.
    world.At(kFirst + 101);
    world.store->GetFreeRelics();
    EXPECT_FALSE(gift.IsSpecialOfferPurchased()) << "cleared at the next pass";
    EXPECT_FALSE(world.Offers().IsOfferActive(gift));
    // The grant at 700 took the place of the planned end at 2401 as the start of the interval. So
    // 4299 is too early and 4300 opens the next gift, well before the 6001 that the planned end
    // would have given.
    world.At(kFirst + 100 + kInterval - 1);
    world.store->GetFreeRelics();
    EXPECT_FALSE(world.Offers().IsOfferActive(gift));
    world.At(kFirst + 100 + kInterval);
    world.store->GetFreeRelics();
    EXPECT_TRUE(world.Offers().IsOfferActive(gift));
}

TEST(SpecialOffersTest, AnUnreadableStampIsLoggedAndReadAsTheZeroDateTimeNeverAsNow)
{
    OfferWorld world;
    world.Begin();
    auto& pack = *world.Store().CurrencyProductStates()[0];
    world.At(kFirst + 1);

    // The damaged texts go in through the JSON, the way a save brings them, since the setters take
    // time values and could not carry them.
    ProductState::Json saved = pack.ToJson();
    saved["_timeOfActivation"] = "yesterday-ish";
    saved["_lastTimeSpecialOfferActive"] = "13/45/2026 99:00";
    pack.ReadJson(saved);
    {
        // The capture starts after ReadJson, so the warnings have to come from the two checks
        // below: a stamp is parsed when it is first asked for, not when the save is read.
        engine::LogCapture log;
        // Read as the present time, the damaged stamp would look like a window that has just
        // opened.
        EXPECT_FALSE(world.Offers().IsOfferActive(pack)) << "a damaged activation time opens no window";
        EXPECT_TRUE(world.Offers().CheckIntervalBetweenOffers(pack)) << "a damaged end counts as long ago";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "yesterday-ish"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "13/45/2026 99:00"));
    }
    // Reading also replaces the damaged text with the zero text. The first login below is treated
    // the same way.
    EXPECT_EQ(pack.TimeOfActivationText(), ProductState::ZeroDateTimeText);
    EXPECT_EQ(pack.LastTimeSpecialOfferActiveText(), ProductState::ZeroDateTimeText);

    world.Store().firstLogin = "not a date";
    EXPECT_EQ(world.Store().GetFirstLoginTime(), ProductState::ZeroDateTime());
    EXPECT_EQ(world.Store().firstLogin, ProductState::ZeroDateTimeText);
}
} // namespace
