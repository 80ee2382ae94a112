/*
 * Checks how an event calls and forgets its handlers, then which events the raiser methods of
 * GameEvents set off. Handlers append a line to a list and the tests compare the whole list, so a
 * missing, extra or misplaced call shows up alike. Handlers are attached in two ways: Subscribe
 * lasts until a matching Unsubscribe, while Connect returns a Subscription that detaches the
 * handler when it is destroyed or reset. The difference matters most during a raise, where the two
 * ways of leaving have different effects.
 */
#include "framework/events/event.h"
#include "framework/events/game_events.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Dravik::Events::Event;
using Dravik::Events::GameEvents;
using Dravik::Events::Subscription;

// Handlers that write who ran, so tests read the call order of one raise.
struct Listener
{
    // Not owned: the list has to outlive the listener.
    std::vector<std::string>* calls;
    std::string name;

    void OnValue(int value) { calls->push_back(name + ":" + std::to_string(value)); }
    // Marks its entries differently from OnValue, so two members of one owner can be told apart.
    void OnOther(int value) { calls->push_back(name + "-other:" + std::to_string(value)); }
};

class EventTest : public ::testing::Test
{
protected:
    // Declared before the listeners that point to it, and so destroyed after them.
    std::vector<std::string> calls;
    Event<int> event;
    Listener a{&calls, "a"};
    Listener b{&calls, "b"};
    Listener c{&calls, "c"};

    // Returns a copy holding the calls of this raise alone. If a handler throws, the return is
    // never reached, so the test for that raises the event directly and reads the list itself.
    std::vector<std::string> Raise(int value)
    {
        calls.clear();
        event.Raise(value);
        return calls;
    }
};

using Calls = std::vector<std::string>;

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndUnsubscribeIsExact)
{
    EXPECT_EQ(Raise(1), Calls{}) << "raising without subscribers does nothing";

    event.Subscribe<&Listener::OnValue>(&a);
    event.Subscribe<&Listener::OnValue>(&b);
    event.Subscribe<&Listener::OnOther>(&a);
    // The same owner and member a second time is a second entry, not a duplicate to drop, so a is
    // called twice per raise.
    event.Subscribe<&Listener::OnValue>(&a);
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2", "a-other:2", "a:2"}));

    // Same owner, other member: only that one goes; the last equal entry is the one removed.
    event.Unsubscribe<&Listener::OnOther>(&a);
    // The entries are now a, b, a. Removing the last equal one leaves a, b; removing the first
    // would leave b, a and fail the order check.
    event.Unsubscribe<&Listener::OnValue>(&a);
    EXPECT_EQ(Raise(3), (Calls{"a:3", "b:3"}));

    // Never subscribed: nothing changes.
    event.Unsubscribe<&Listener::OnValue>(&c);
    // b is subscribed, but with OnValue: owner and member both have to match for an entry to go.
    event.Unsubscribe<&Listener::OnOther>(&b);
    EXPECT_EQ(Raise(4), (Calls{"a:4", "b:4"}));
}

// Each case changes the list from inside the first raise. The first raise must still call the
// handlers it began with, and the second must show the change.
TEST_F(EventTest, RaiseWalksTheListAsItWasWhenItBegan)
{
    struct Case
    {
        std::string name;
        std::function<void(Event<int>&)> duringRaise;
        Calls firstRaise;
        Calls secondRaise;
    };
    const std::vector<Case> cases = {
        {"a later handler unsubscribed during the raise still runs in it",
         [this](Event<int>& e) { e.Unsubscribe<&Listener::OnValue>(&c); },
         {"hook", "a:1", "c:1"},
         {"hook", "a:2"}},
        {"a handler subscribed during the raise runs from the next raise",
         [this](Event<int>& e) { e.Subscribe<&Listener::OnOther>(&c); },
         {"hook", "a:1", "c:1"},
         {"hook", "a:2", "c:2", "c-other:2"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A fresh event per case, so entries added by one case do not reach the next.
        Event<int> local;
        bool first = true;
        // Connected first so that it runs before a and c: the change then happens while c is still
        // to be called. Declared after the event and the flag, the subscription also ends before
        // either of them.
        Subscription hook = local.Connect(
            [&](int)
            {
                calls.push_back("hook");
                if (first)
                {
                    // The change is made once only; repeating it in the second raise would
                    // subscribe c yet again in the second case.
                    first = false;
                    test.duringRaise(local);
                }
            });
        local.Subscribe<&Listener::OnValue>(&a);
        local.Subscribe<&Listener::OnValue>(&c);
        for (const Calls* expected : {&test.firstRaise, &test.secondRaise})
        {
            calls.clear();
            // The address tells which of the two raises this is, so the handlers get 1 in the
            // first and 2 in the second.
            local.Raise(expected == &test.firstRaise ? 1 : 2);
            EXPECT_EQ(calls, *expected);
        }
    }
}

// Unlike a plain Unsubscribe, which lets the running raise finish its list, a Subscription that
// ends during a raise stops its handler at once, even if that handler was next in line.
TEST_F(EventTest, SubscriberDestroyedDuringARaiseIsNotCalledAfterwards)
{
    struct Screen
    {
        Listener listener;
        // Declared after the listener, so it is destroyed first: the handler is detached while the
        // object it points to still exists.
        Subscription subscription;
    };
    auto screen = std::make_unique<Screen>();
    screen->listener = Listener{&calls, "screen"};
    // Has to be connected before the screen, so that the screen is destroyed while its own entry
    // is still waiting in the same raise.
    Subscription closer = event.Connect(
        [&](int)
        {
            calls.push_back("closer");
            // In the second raise the pointer is already empty and this does nothing.
            screen.reset();
        });
    screen->subscription = event.Connect<&Listener::OnValue>(&screen->listener);
    event.Subscribe<&Listener::OnValue>(&a);

    // Calling the destroyed screen would read freed memory (and the sanitizer would say so).
    EXPECT_EQ(Raise(5), (Calls{"closer", "a:5"}));
    EXPECT_EQ(Raise(6), (Calls{"closer", "a:6"}));
}

TEST_F(EventTest, SubscriptionEndsWithItsOwnerAndOutlivesTheEvent)
{
    {
        Subscription scoped = event.Connect<&Listener::OnValue>(&a);
        EXPECT_EQ(Raise(1), (Calls{"a:1"}));
    }
    EXPECT_EQ(Raise(2), Calls{});

    Subscription survivor;
    {
        Event<int> shortLived;
        // The subscription moves to the outer variable, so it is still held when the event is
        // destroyed at the end of this block.
        survivor = shortLived.Connect<&Listener::OnValue>(&b);
    }
    survivor.Reset(); // the event is gone: nothing to remove, and no crash
    EXPECT_FALSE(survivor.Active());
}

TEST_F(EventTest, ThrowingHandlerEndsTheRaiseAndTheNextRaiseCallsEveryone)
{
    event.Subscribe<&Listener::OnValue>(&a);
    // Captured by reference, so the same connected handler can throw in one raise and pass in the
    // next.
    bool fail = true;
    auto thrower = event.Connect(
        [&](int)
        {
            if (fail)
            {
                throw std::runtime_error("handler failed");
            }
        });
    event.Subscribe<&Listener::OnValue>(&b);
    calls.clear();
    // The exception leaves Raise and reaches the caller; a ran before it, and b, after the
    // thrower, is not called.
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(calls, (Calls{"a:1"}));
    fail = false;
    // The failed raise removed nobody. The thrower runs too but writes nothing, which is why only
    // a and b appear.
    EXPECT_EQ(Raise(2), (Calls{"a:2", "b:2"}));
}

// Has a handler for each of the six wallet events, so a raiser that sets off one too many is seen
// as well. Amounts are cut to int to avoid the decimals std::to_string gives a double; the sign
// stays, and the cases use whole numbers.
struct WalletRecorder
{
    std::vector<std::string> calls;
    void SoftChanged(double d) { calls.push_back("SoftCurrencyChanged " + std::to_string(static_cast<int>(d))); }
    void HardChanged(float d) { calls.push_back("HardCurrencyChanged " + std::to_string(static_cast<int>(d))); }
    void SpendSoft(double d) { calls.push_back("SpendSoftCurrency " + std::to_string(static_cast<int>(d))); }
    void SpendHard(float d) { calls.push_back("SpendHardCurrency " + std::to_string(static_cast<int>(d))); }
    void GainSoft(double d) { calls.push_back("GainSoftCurrency " + std::to_string(static_cast<int>(d))); }
    void GainHard(float d) { calls.push_back("GainHardCurrency " + std::to_string(static_cast<int>(d))); }
};

TEST(WalletEventsTest, SpendAndGainRaisersAlsoRaiseTheChangeEvent)
{
    struct Case
    {
        std::string name;
        std::function<void(GameEvents&)> raise;
        Calls expected;
    };
    // Spending 5 raises the spend event with 5 first and the change event with -5 after it;
    // gaining passes the same amount to both. A change raised directly sets off no spend or gain.
    const std::vector<Case> cases = {
        {"spend soft",
         [](GameEvents& e) { e.Wallet.OnSpendSoftCurrency(5); },
         {"SpendSoftCurrency 5", "SoftCurrencyChanged -5"}},
        {"spend hard",
         [](GameEvents& e) { e.Wallet.OnSpendHardCurrency(3); },
         {"SpendHardCurrency 3", "HardCurrencyChanged -3"}},
        {"gain soft",
         [](GameEvents& e) { e.Wallet.OnGainSoftCurrency(7); },
         {"GainSoftCurrency 7", "SoftCurrencyChanged 7"}},
        {"gain hard",
         [](GameEvents& e) { e.Wallet.OnGainHardCurrency(2); },
         {"GainHardCurrency 2", "HardCurrencyChanged 2"}},
        {"soft change alone", [](GameEvents& e) { e.Wallet.OnSoftCurrencyChanged(-4); }, {"SoftCurrencyChanged -4"}},
        {"hard change alone", [](GameEvents& e) { e.Wallet.OnHardCurrencyChanged(9); }, {"HardCurrencyChanged 9"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameEvents events;
        WalletRecorder r;
        events.Wallet.SoftCurrencyChanged.Subscribe<&WalletRecorder::SoftChanged>(&r);
        events.Wallet.HardCurrencyChanged.Subscribe<&WalletRecorder::HardChanged>(&r);
        events.Wallet.SpendSoftCurrency.Subscribe<&WalletRecorder::SpendSoft>(&r);
        events.Wallet.SpendHardCurrency.Subscribe<&WalletRecorder::SpendHard>(&r);
        events.Wallet.GainSoftCurrency.Subscribe<&WalletRecorder::GainSoft>(&r);
        events.Wallet.GainHardCurrency.Subscribe<&WalletRecorder::GainHard>(&r);
        c.raise(events);
        EXPECT_EQ(r.calls, c.expected);
    }
}

// Pairs each raiser with its event through member pointers, then calls every raiser while
// listening to all the events in the table, so a raiser wired to the wrong event, or to two,
// fails.
TEST(DebugEventsTest, PlanetRaisersKeepTheirSpellingAndRaiseTheirOwnEvent)
{
    using Raiser = void (Dravik::Events::DebugEvents::*)();
    using Member = Event<> Dravik::Events::DebugEvents::*;
    struct Case
    {
        const char* name;
        Raiser raiser;
        Member event;
    };
    using D = Dravik::Events::DebugEvents;
    const Case cases[] = {
        {"OnPlanetToogle", &D::OnPlanetToogle, &D::TogglePlanet},
        {"OnPlanetTooglePlane", &D::OnPlanetTooglePlane, &D::TogglePlanetPlane},
        {"OnPlanetToogleStationaryTrees", &D::OnPlanetToogleStationaryTrees, &D::TogglePlanetStationaryTrees},
        {"OnPlanetToogleMovingTrees", &D::OnPlanetToogleMovingTrees, &D::TogglePlanetMovingTrees},
        {"OnToggleTransportShips", &D::OnToggleTransportShips, &D::ToggleTransportShips},
        {"OnToggleDeposits", &D::OnToggleDeposits, &D::ToggleDeposits},
    };
    for (const Case& raised : cases)
    {
        SCOPED_TRACE(raised.name);
        GameEvents events;
        std::vector<std::string> seen;
        // Keeps the subscriptions alive until the raise; a dropped one would detach its handler at
        // once. Being declared last, they end before the list and the events they refer to.
        std::vector<Subscription> subscriptions;
        for (const Case& listened : cases)
        {
            // Capturing listened by reference is fine because it refers to an element of cases,
            // which outlives the loop.
            subscriptions.push_back(
                (events.Debug.*listened.event).Connect([&seen, &listened] { seen.push_back(listened.name); }));
        }
        (events.Debug.*raised.raiser)();
        EXPECT_EQ(seen, (Calls{raised.name}));
    }
}
} // namespace
