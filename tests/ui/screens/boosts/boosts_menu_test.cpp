/*
 * Checks the boosts screen from its time texts up to whole runs: paying, choosing a deposit,
 * replaying time and watching videos. A tap on a row leads to the boost system, which changes the
 * boost, the wallet and the sounds at once, while the rows write their texts and button states on
 * the driver's frames. Two clocks are therefore at work: Tick gives the scheduler game time and
 * moves the boost timers, and driver_ runs frames and animations. Tests that shorten a boost use
 * Tick first and then a driver step before they read the row.
 */
#include "boosts_fixture.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "game/state/deposit_state.h"
#include "ui/screens/boosts/boost_time_text.h"
#include "ui/screens/boosts/deposit_select_popup.h"
#include "ui/screens/boosts/time_boost_popup.h"
#include "ui/screens/deposit/deposit_menu.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
using namespace BoostTests;
using Dravik::State::DepositState;
using Dravik::State::Ticks;
using Dravik::UI::Popups::DepositSelectPopup;
using Dravik::UI::Popups::TimeBoostPopup;
namespace TimeText = Dravik::UI::BoostTimeText;

// Remaining takes ticks and cuts fractions of a second, so 59.9 s reads 0:00:59. IdleTime takes
// hours and drops seconds: 3723 s is 1 h 2 min 3 s and reads 1h and 02m. Days appear above 24
// hours: 24 h stays 24h, while 26.5 h becomes 1d 2h and 30m. Zero parts at the end are left out,
// and negative times count as zero.
TEST(BoostTimeTextTest, RemainingAndIdleTimeTexts)
{
    struct Case
    {
        double seconds;
        const char* remaining;
        const char* idleTime;
    };
    const Case cases[] = {
        {0.0, "0:00:00", "0h"},
        {59.0, "0:00:59", "0h"},
        {59.9, "0:00:59", "0h"},
        {3600.0, "1:00:00", "1h"},
        {3723.0, "1:02:03", "1h<br>02m"},
        {8 * 3600.0, "8:00:00", "8h"},
        {8.5 * 3600.0, "8:30:00", "8h<br>30m"},
        {24 * 3600.0, "24:00:00", "24h"},
        {50 * 3600.0, "50:00:00", "2d<br>2h"},
        {48 * 3600.0, "48:00:00", "2d"},
        {26.5 * 3600.0, "26:30:00", "1d 2h<br>30m"},
        {-5.0, "0:00:00", "0h"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(TimeText::Remaining(static_cast<std::int64_t>(c.seconds * Ticks::PerSecond)), c.remaining);
        EXPECT_EQ(TimeText::IdleTime(c.seconds / 3600.0), c.idleTime);
    }
    // Drift just under a whole hour is rounded to the millisecond first, not cut to the minute below.
    EXPECT_EQ(TimeText::IdleTime(7.99999999), "8h");
    // Here 28799 s are left, which is 7 h 59 min 59 s. Rounding to the millisecond does not change
    // that, so the minute is cut to 59.
    EXPECT_EQ(TimeText::IdleTime(8.0 - 1.0 / 3600.0), "7h<br>59m") << "a whole second short is a minute short";
}

// Uses Start and not Open, because Open registers the boost system itself and the empty list
// before it could not be seen.
TEST_F(BoostsFixture, ARowPerBoostWaitsForTheBoostSystem)
{
    Start();
    EXPECT_TRUE(Menu().Rows().empty());
    Registry().Register<Dravik::Core::BoostSystem>();
    // The rows are there right after the registration, without a frame in between.
    const auto rows = Menu().Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]->Boost(), (*state_.Boosts)[0].get());
    EXPECT_TRUE(rows[3]->IsIdleTime());
    EXPECT_EQ(rows[3]->GetNode().Name(), "BoostItemIdleTime") << "ads on: the idle-time boost's own layout";
    EXPECT_EQ(Menu().idleTimeBoostDisplay, rows[3]);
    EXPECT_EQ(TextOf(rows[0]->GetNode(), "_title"), "Mining Boost");
    EXPECT_EQ(TextOf(rows[0]->GetNode(), "_boostBtn/_cost"), "10");
}

// One way of paying: what the player owns before the tap and what must be left after it.
struct PaymentCase
{
    const char* name;
    int charges;
    float relics;
    float relicsAfter;
    int chargesAfter;
};

class PaymentTest : public BoostsFixture, public ::testing::WithParamInterface<PaymentCase>
{
};

// Follows one run from the price on the button through the countdown and back to the price.
TEST_P(PaymentTest, AChargeOrRelicsStartABoostWhoseTimerRunsOnTheRow)
{
    const PaymentCase& c = GetParam();
    Open();
    BoostState& mining = Boost("MiningBoost");
    mining.Amount = c.charges;
    state_.Wallet.HardCurrency = c.relics;
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), c.charges > 0 ? "(2)" : "10");
    // The relics icon belongs to the relic price, so it is hidden while a charge would pay.
    EXPECT_EQ(Row("MiningBoost").GetNode().Find("_boostBtn/_relicsIcon")->IsActiveSelf(), c.charges == 0);
    TapOn(*Row("MiningBoost").GetNode().Find("_boostBtn"));
    EXPECT_TRUE(mining.Active());
    EXPECT_EQ(mining.Amount, c.chargesAfter);
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, c.relicsAfter);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"ConfirmButtom"}));
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "0:01:00");
    EXPECT_FALSE(Row("MiningBoost").GetNode().Find("_boostBtn/_relicsIcon")->IsActiveSelf());
    EXPECT_FALSE(RowButton("MiningBoost").Interactable()) << "a running boost cannot be started again";
    // A minute less 1.5 s is 58.5 s, and the row cuts the fraction: 0:00:58.
    Tick(1.5);
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "0:00:58");
    // Together with the first step this makes exactly 60 s, the whole run.
    Tick(58.5);
    driver_.Step();
    EXPECT_FALSE(mining.Active());
    // One of the two charges is left in the first case; with none, the row goes back to the relic
    // price.
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), c.charges > 0 ? "(1)" : "10");
}

// The name of each case becomes part of the test's name, so it must be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(ChargeOrRelics, PaymentTest,
                         ::testing::Values(PaymentCase{"Charge", 2, 0.0f, 0.0f, 1},
                                           PaymentCase{"Relics", 0, 25.0f, 15.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second run begins on the same full minute that the row wrote last in the first run. A row
// that skipped writing because the second had not changed would keep showing the charges.
TEST_F(BoostsFixture, ANewRunShowsItsTimeAtOnceEvenOnTheSecondTheLastOneShowedLast)
{
    Open();
    BoostState& mining = Boost("MiningBoost");
    mining.Amount = 2;
    TapOn(*Row("MiningBoost").GetNode().Find("_boostBtn"));
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "0:01:00");
    Tick(60.0); // the whole run in one step: the row last wrote a full minute
    Tick(0.0);  // the timer routine sees the end and closes the run
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "(1)");
    TapOn(*Row("MiningBoost").GetNode().Find("_boostBtn"));
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "0:01:00");
    // 59 of the 60 seconds pass, so the countdown moves on normally after the restart.
    Tick(60.0 * 1.0 - 1.0);
    driver_.Step();
    EXPECT_EQ(RowText("MiningBoost", "_boostBtn/_cost"), "0:00:01");
}

TEST_F(BoostsFixture, WithoutChargesOrRelicsTheButtonIsOffAndATriggerIsRefused)
{
    Open();
    state_.Wallet.HardCurrency = 9.0f; // one short
    driver_.Step();
    EXPECT_FALSE(RowButton("MiningBoost").Interactable());
    // Raises the trigger past the disabled button, so the refusal has to come from the boost
    // system's own check.
    events_.UI.OnBoostTriggered(&Boost("MiningBoost"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"CannotPurchase"}));
    EXPECT_FALSE(Boost("MiningBoost").Active());
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 9.0f);
    // Exactly the price is enough.
    state_.Wallet.HardCurrency = 10.0f;
    driver_.Step();
    EXPECT_TRUE(RowButton("MiningBoost").Interactable());
}

class DepositChoiceTest : public BoostsFixture
{
protected:
    // Prepares a bought deposit and an unbought one, 18 units apart against a hit radius of 1.5,
    // so a tap on one can't reach the other.
    DepositChoiceTest()
    {
        // Hit spots of a deposit (reading them resets the configuration's lists: the boosts and tutorials come
        // back), and the deposits in the top quarter of the screen, clear of the popup's strip.
        const nlohmann::ordered_json hits = {{"_depositRadius", 1.5},
                                             {"_minerRadius", 1.0},
                                             {"_minerOffsetFromDeposit", {0, 0, 2}},
                                             {"_priceObjectRadius", 1.0},
                                             {"_depositPriceOffsetFromDeposit", {0, 0, -2}}};
        game_.config.Read(engine::FieldReader(hits, "deposit choice"));
        game_.config.SetTutorialData({&game_.intro, &game_.secondIntro});
        game_.config.SetBoosts(boostData_.All<Dravik::Data::Boosts::BoostData>());
        game_.config.ApplyRemoteConfigValues();
        cameraAt_ = {0.0f, 60.0f, 26.0f};
        game_.near0.UpdateCost(50.0f);
        game_.far0.UpdateCost(10.0f);
        bought = &AddDeposit(game_.near0, true, {-9.0f, 0.0f, 0.0f});
        unbought = &AddDeposit(game_.far0, false, {9.0f, 0.0f, 0.0f});
        state_.Wallet.SoftCurrency = 1000.0; // the unbought one is affordable, so the tap reaches the choice
    }
    // Taps the screen point that lies over a world position. The tap returns the UI node it hit,
    // so null means that no screen was in the way.
    void TapWorld(glm::vec3 at)
    {
        engine::Node* hit = engine::testing::Tap(driver_, world_.FingerFor(at));
        ASSERT_EQ(hit, nullptr) << "the tap meant for the world hit " << hit->Path();
    }
    DepositSelectPopup& Popup() { return manager_->GetMenu<DepositSelectPopup>(); }
    Dravik::UI::Menus::DepositMenu& Deposit() { return manager_->GetMenu<Dravik::UI::Menus::DepositMenu>(); }

    DepositState* bought = nullptr;
    DepositState* unbought = nullptr;
};

// Walks through the whole choice: the boost waits, a tap on an unbought deposit is refused, and a
// tap on the bought one starts the run. The charge is spent at that last step and not when the row
// is pressed.
TEST_F(DepositChoiceTest, TheBoostWaitsForABoughtDepositTappedInTheWorld)
{
    Open();
    BoostState& boost = Boost("DepositBoost");
    boost.Amount = 1;
    const float rate = bought->MineRateX;
    TapOn(*Row("DepositBoost").GetNode().Find("_boostBtn"));
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Back", "CannotPurchase"}))
        << "the boosts screen closes; the first press only asks for a deposit";
    EXPECT_FALSE(boost.Active());
    EXPECT_TRUE(Popup().IsActive());
    EXPECT_EQ(Popup().WaitingBoost(), &boost);
    driver_.Advance(1.0);
    EXPECT_FALSE(Menu().IsActive()) << "the boosts screen makes way for the planet";

    TapWorld(unbought->Position);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"CannotPurchase"}));
    EXPECT_FALSE(unbought->Purchased) << "a tap while choosing never buys a deposit";
    EXPECT_EQ(state_.SelectedDeposit, nullptr);
    EXPECT_TRUE(Popup().IsActive());
    // Waits long enough for a deposit screen opened by mistake to show up before checking that
    // none did.
    driver_.Advance(1.0);
    EXPECT_FALSE(Deposit().IsOpen());

    TapWorld(bought->Position);
    EXPECT_EQ(state_.SelectedDeposit, bought);
    EXPECT_TRUE(boost.Active());
    EXPECT_EQ(boost.Amount, 0);
    // The boost multiplies the deposit's mining rate by ten, measured against the value from
    // before the run.
    EXPECT_FLOAT_EQ(bought->MineRateX, rate * 10.0f);
    driver_.Step();
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_EQ(Popup().WaitingBoost(), nullptr);
    driver_.Advance(1.0);
    EXPECT_FALSE(Deposit().IsOpen()) << "the chosen deposit's tap is used up";

    // The same tap again, now that the choice is over, shows that the popup no longer takes taps
    // from the planet.
    TapWorld(bought->Position);
    driver_.Advance(1.0);
    EXPECT_TRUE(Deposit().IsOpen()) << "with no boost waiting, a tap opens the deposit screen as usual";
}

// Covers the two ways a choice ends without a run: the player closes it, or the payment fails when
// the deposit is tapped.
TEST_F(DepositChoiceTest, ClosingTheChoiceReturnsToTheBoostsScreenAndARefusedPaymentForgetsTheDeposit)
{
    Open();
    BoostState& boost = Boost("DepositBoost");
    state_.Wallet.HardCurrency = 15.0f;
    TapOn(*Row("DepositBoost").GetNode().Find("_boostBtn"));
    driver_.Advance(1.0);
    TakeSounds();
    TapOn(*Popup().GetNode().Find("_closeButton"));
    EXPECT_EQ(Popup().WaitingBoost(), nullptr);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"Back"}));
    driver_.Step();
    EXPECT_FALSE(Popup().IsActive());
    driver_.Advance(1.0);
    // Closing brings the boosts screen back by itself, with no toggle from the test.
    EXPECT_EQ(service_->CurrentMenu(), &Menu());

    TapOn(*Row("DepositBoost").GetNode().Find("_boostBtn"));
    driver_.Advance(1.0);
    // The balance changes between the press and the tap, so the payment must be checked when the
    // deposit is chosen and not just when the choice begins.
    state_.Wallet.HardCurrency = 0.0f; // spent elsewhere meanwhile
    TakeSounds();
    TapWorld(bought->Position);
    EXPECT_EQ(TakeSounds(), (std::vector<std::string>{"CannotPurchase"}));
    EXPECT_FALSE(boost.Active());
    EXPECT_EQ(state_.SelectedDeposit, nullptr) << "a refused run keeps no deposit that could go away";
}

TEST_F(BoostsFixture, TheTimeBoostPopupFollowsTheReplayUntilItIsDone)
{
    Open();
    state_.Wallet.HardCurrency = 50.0f;
    TapOn(*Row("TimeBoost").GetNode().Find("_boostBtn"));
    auto& popup = manager_->GetMenu<TimeBoostPopup>();
    ASSERT_TRUE(popup.IsActive());
    EXPECT_TRUE(state_.AdvanceBoost);
    auto& slider = *popup.GetNode().Find("_progressBar")->GetComponent<engine::Slider>();
    std::vector<float> seen;
    std::vector<std::string> dots;
    // The frame limit makes a replay that doesn't end fail the check below instead of hanging the
    // test.
    for (int frame = 0; frame < 30 && state_.AdvanceBoost; ++frame)
    {
        driver_.Step();
        seen.push_back(slider.Value());
        dots.push_back(TextOf(popup.GetNode(), "_text"));
    }
    EXPECT_FALSE(state_.AdvanceBoost) << "600 s of game in slices of 1000 steps end within 12 frames";
    ASSERT_GE(seen.size(), 3u);
    // By the second frame the bar has moved but is not yet half full, so it follows the slices and
    // does not jump to the end. The sorted check below adds that it doesn't run backwards.
    EXPECT_GT(seen[1], 0.0f);
    EXPECT_LT(seen[1], 0.5f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_GT(popup.Progress(), 0.99f) << "the bar reaches the end of the replay";
    EXPECT_TRUE(popup.IsActive()) << "kept up for a second of real time";
    driver_.Advance(1.0);
    // The second passed on the driver's clock; the scheduler still needs a step of its own, here
    // with no game time.
    Tick(0.0);
    driver_.Step();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(popup.Progress(), 0.0f) << "the next showing starts from an empty bar";
}

// Reads the text in the middle of each second, at 0.5, 1.5 and so on, away from the moments when
// it changes. After three dots the text starts again from empty.
TEST_F(BoostsFixture, TheDotsFillOnceASecond)
{
    Open();
    auto& popup = manager_->ShowMenu<TimeBoostPopup>(false);
    std::vector<std::string> seen;
    for (int second = 0; second < 5; ++second)
    {
        driver_.Advance(0.5);
        seen.push_back(TextOf(popup.GetNode(), "_text"));
        driver_.Advance(0.5);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""}));
}

TEST_F(BoostsFixture, TheIdleTimeRowWatchesAVideoOrPaysRelicsUpToTheCap)
{
    // Set before the screens open, so the row starts from 2 hours. The cap is 4 hours, which makes
    // the gauge half full.
    state_.IdleTime = 2.0f;
    Open();
    BoostItemDisplay& row = Row("IdleTimeBoost");
    engine::Node& node = row.GetNode();
    EXPECT_EQ(TextOf(node, "_boostBtn/_cost"), "Loading...");
    EXPECT_FALSE(RowButton("IdleTimeBoost").Interactable()) << "no video ready yet";
    EXPECT_EQ(TextOf(node, "_imageTile/_upgradeImage/_upgradeImageText"), "2h");
    EXPECT_FLOAT_EQ(node.Find("_gauge/_fillImage")->GetComponent<engine::UiImage>()->FillAmount(), 0.5f);

    ads_.ready = true;
    driver_.Step();
    EXPECT_EQ(TextOf(node, "_boostBtn/_cost"), "Watch Ad");
    struct Outcome
    {
        const char* name;
        void (Dravik::Events::RewardedAdEvents::*raise)();
        float idleAfter;
    };
    // The two outcomes without a reward come first and must leave the 2 hours as they are; the
    // finished video then adds one.
    const Outcome outcomes[] = {
        {"skipped", &Dravik::Events::RewardedAdEvents::OnAdSkipped, 2.0f},
        {"failed", &Dravik::Events::RewardedAdEvents::OnAdFinishFailed, 2.0f},
        {"finished", &Dravik::Events::RewardedAdEvents::OnAdFinished, 3.0f},
    };
    for (const Outcome& o : outcomes)
    {
        SCOPED_TRACE(o.name);
        const int shown = ads_.shown;
        TapOn(*node.Find("_boostBtn"));
        // The tap just shows the video. The idle time changes with the outcome event raised next.
        EXPECT_EQ(ads_.shown, shown + 1);
        (events_.RewardedAd.*o.raise)();
        EXPECT_FLOAT_EQ(state_.IdleTime, o.idleAfter);
        driver_.Step();
        EXPECT_TRUE(RowButton("IdleTimeBoost").Interactable());
    }
    EXPECT_EQ(TextOf(node, "_imageTile/_upgradeImage/_upgradeImageText"), "3h");

    // The second button sells the same hour for relics: 30 are spent and 3 hours become 4, the
    // cap.
    state_.Wallet.HardCurrency = 30.0f;
    driver_.Step();
    TapOn(*node.Find("_boostBtnIdleTime"));
    EXPECT_FLOAT_EQ(state_.IdleTime, 4.0f);
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 0.0f);
    driver_.Step();
    EXPECT_EQ(TextOf(node, "_imageTile/_upgradeImage/_upgradeImageText"), "4h");
    EXPECT_FLOAT_EQ(node.Find("_gauge/_fillImage")->GetComponent<engine::UiImage>()->FillAmount(), 1.0f);
    // Plenty of relics and a ready video, so the cap is the one reason left for both buttons to be
    // off.
    state_.Wallet.HardCurrency = 100.0f;
    driver_.Step();
    EXPECT_FALSE(RowButton("IdleTimeBoost").Interactable()) << "at the cap's maximum";
    EXPECT_FALSE(RowButton("IdleTimeBoost", "_boostBtnIdleTime").Interactable());
}

class NoAdsTest : public BoostsFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(NoAdsTest, TheIdleTimeBoostGetsARegularRowFromTheStartOrInPlace)
{
    const bool ownedBeforeLoad = GetParam();
    // Set before Open, so that when the ads are already removed the rows are built that way from
    // the start.
    state_.RemoveAds = ownedBeforeLoad;
    Open();
    if (!ownedBeforeLoad)
    {
        ASSERT_EQ(Menu().Rows()[3]->GetNode().Name(), "BoostItemIdleTime");
        // The state changes before the event, so a listener that reads the flag finds the new
        // value.
        state_.RemoveAds = true;
        events_.Store.OnRemoveAdsPurchased();
        EXPECT_EQ(Menu().idleTimeBoostDisplay, nullptr);
    }
    // Fetched again after the event, because the fourth row has been replaced and the old list
    // would still name the former one.
    const auto rows = Menu().Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3]->GetNode().Name(), "BoostItem") << "in the idle-time boost's place";
    EXPECT_EQ(rows[3]->Boost(), &Boost("IdleTimeBoost"));
    EXPECT_EQ(rows[3]->GetNode().SiblingIndex(), 3u);
    driver_.Step();
    EXPECT_EQ(TextOf(rows[3]->GetNode(), "_boostBtn/_cost"), "Free");
    // The regular layout has no second button, as there is no video to offer relics as an
    // alternative to.
    EXPECT_EQ(rows[3]->GetNode().Find("_boostBtnIdleTime"), nullptr);
    EXPECT_TRUE(RowButton("IdleTimeBoost").Interactable()) << "free without a video being ready";
    events_.Store.OnRemoveAdsPurchased(); // a second notice changes nothing
    driver_.Step();
    EXPECT_EQ(Menu().Rows().size(), 5u);
    EXPECT_EQ(Menu().Rows()[3]->Boost(), &Boost("IdleTimeBoost"));
}

// The value false buys the removal while the screen is shown, and true owns it before the screens
// load.
INSTANTIATE_TEST_SUITE_P(OwnedAtLoadOrBoughtWhileShown, NoAdsTest, ::testing::Bool());
} // namespace
