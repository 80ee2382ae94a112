/*
 * Checks what the reward popups pay and when they open, by pressing their real buttons while a
 * fixture scripts the ads, moves the clock and records sounds. Where popups are needed, a test
 * sets the saved state, calls StartPopups, opens a popup, presses nodes found by name, steps the
 * driver and then reads the wallet, the labels and the active flags. Case tables run in a loop
 * over one fixture, so wallet, streak and loaded ads carry over from row to row unless the loop
 * resets them, and in the daily reward tests the row order is part of the test.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "popup_fixture.h"
#include "ui/popups/daily_reward_popup.h"
#include "ui/popups/day_reward.h"
#include "ui/popups/i_offer_popups.h"
#include "ui/popups/seven_days_away_reward_popup.h"
#include "ui/popups/video_ad_popup.h"
#include "ui/popups/welcome_back_popup.h"

#include <optional>

namespace
{
using namespace PopupTests;
using Dravik::UI::Popups::DailyRewardPopup;
using Dravik::UI::Popups::SevenDaysAwayRewardPopup;
using Dravik::UI::Popups::VideoAdPopup;
using Dravik::UI::Popups::WelcomeBackPopup;
using Look = Dravik::UI::MenuElements::DayReward::Look;

class RewardPopupsTest : public PopupFixture
{
protected:
    // The accessors ask Menu again on every call and keep no reference, so a test can use them
    // before and after a popup has been hidden.
    VideoAdPopup& Video() { return Menu<VideoAdPopup>(); }
    DailyRewardPopup& Daily() { return Menu<DailyRewardPopup>(); }
    WelcomeBackPopup& Welcome() { return Menu<WelcomeBackPopup>(); }
    std::string Text(const engine::Label* label) const { return label->Text(); }

    // Waits for the HUD to offer an ad and returns the offered button.
    engine::Button* OfferedAdButton()
    {
        // Gives the HUD time to make up its mind. These two seconds also count towards the time
        // since the last ad: after LastAdAgo(60s) the gap is about 62 s here, still under the 120
        // s interval.
        driver_.Advance(2.0);
        if (!hud_->IsShowingRewardedAdButton())
        {
            return nullptr;
        }
        // The HUD has a separate button for relics and for cash, and the type it picked decides
        // which one is on offer. Tests must cope with either, so they read IsAdRelicType too
        // before checking a balance.
        return hud_->IsAdRelicType() ? Parts().rewardedAdRelicsBtn : Parts().rewardedAdCurrencyBtn;
    }
};

TEST_F(RewardPopupsTest, RelicsAndCashShrinkWithTheAdsWatchedToday)
{
    struct Case
    {
        int adsToday;
        int relicsFromRoll20;
        float cashShare;
    };
    // The relic numbers fit a cut of one fifth per ad with rounding: 20, 16, 12.8 to 13, 10.4 to
    // 10, 8. The row with seven ads expects the same values as the row with four, so the reduction
    // stops there.
    const Case cases[] = {
        {0, 20, 0.10f}, {1, 16, 0.08f}, {2, 13, 0.07f}, {3, 10, 0.06f}, {4, 8, 0.05f}, {7, 8, 0.05f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.adsToday);
        state_.RewardedAd.noOfAdsShownInADay = c.adsToday;
        // Puts the last ad on the same local day, so that the count set above still applies when
        // the cash share is worked out.
        LastAdAgo(60s);
        EXPECT_EQ(VideoAdPopup::ReducedRelics(20, c.adsToday, game_.config), c.relicsFromRoll20);
        EXPECT_NEAR(VideoAdPopup::GetCashPercentage(state_, game_.config, &driver_.Clock()), c.cashShare, 1e-6f);
    }
    EXPECT_EQ(VideoAdPopup::ReducedRelics(35, 3, game_.config), 18) << "35, 28, 22, 18";

    // The count restarts on a new local day.
    state_.RewardedAd.noOfAdsShownInADay = 4;
    // With the last ad a full day back, the stored count of 4 no longer matters: the share is 0.10
    // again and not 0.05.
    LastAdAgo(24h);
    EXPECT_NEAR(VideoAdPopup::GetCashPercentage(state_, game_.config, &driver_.Clock()), 0.1f, 1e-6f);
}

TEST_F(RewardPopupsTest, TheCashOfferFollowsThePlanetValueWithAFloor)
{
    struct Case
    {
        double planet;
        int adsToday;
        double cash;
    };
    // The share is taken from the planet value: 5000 x 0.10 = 500 and, after four ads, 5000 x 0.05
    // = 250. For 500 the share would be 50, so the floor of 100 takes over.
    const Case cases[] = {{5000.0, 0, 500.0}, {5000.0, 4, 250.0}, {500.0, 0, 100.0}};
    StartPopups();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.planet);
        state_.SetPlanetValueLarge(c.planet);
        state_.RewardedAd.noOfAdsShownInADay = c.adsToday;
        LastAdAgo(60s);
        // False selects the cash offer and true, further down, the relic offer. The type has to be
        // set before UpdateVisuals, which fills in the amount, texts and images checked below.
        Video().UpdateAdType(false);
        Video().UpdateVisuals(game_.config, state_);
        EXPECT_DOUBLE_EQ(Video().GetRewardAmount(), c.cash);
        EXPECT_EQ(Text(Video().GetParts().rewardAmountText), Dravik::UI::DisplayFormat::DisplayCurrency(c.cash));
        EXPECT_EQ(Text(Video().GetParts().rewardText),
                  "Do you want to receive a cash investment from the mothership by watching an ad?");
    }
    // With ads removed the text must no longer speak of watching an ad, and the relic picture
    // replaces the currency picture.
    state_.RemoveAds = true;
    Video().UpdateAdType(true);
    Video().UpdateVisuals(game_.config, state_);
    EXPECT_EQ(Text(Video().GetParts().rewardText), "Do you want to receive relics from the mothership?");
    EXPECT_TRUE(Video().GetParts().relicsImage->IsActiveSelf());
    EXPECT_FALSE(Video().GetParts().currencyImage->IsActiveSelf());
}

// Runs the whole path of an offer: HUD button, popup, yes button, ad result, wallet. Each row ends
// with an extra ad outside the HUD to prove that no reward request was left behind by the row
// before.
TEST_F(RewardPopupsTest, TheHudAdOfferPaysOnlyAWatchedAdOpenedFromItsButton)
{
    struct Case
    {
        const char* name;
        std::optional<Script> script; // none: the service has no ad by the time the player says yes
        bool paid;
        bool buttonStays;
    };
    // A skipped or failed ad pays nothing and leaves the offer on the HUD, so the player can try
    // again. A finished ad takes the button away, and so does an offer for which no ad could be
    // shown.
    const Case cases[] = {
        {"finished", Script::Complete, true, false},
        {"skipped", Script::Skip, false, true},
        {"failed", Script::Fail, false, true},
        {"not ready", std::nullopt, false, false},
    };
    StartPopups();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An hour is well past the 120 s interval, and the count and both balances go back to
        // zero, so that every row starts with a fresh offer whatever the row before did.
        LastAdAgo(1h);
        state_.RewardedAd.noOfAdsShownInADay = 0;
        state_.Wallet.HardCurrency = 0.0f;
        state_.Wallet.SoftCurrency = 0.0;
        engine::Button* offered = OfferedAdButton();
        ASSERT_NE(offered, nullptr);
        EXPECT_TRUE(offered->GetNode().IsActiveSelf());
        // Type and amount are read before the yes button is pressed, because the balance check
        // after the ad needs the values of this offer and not of a later one.
        const bool relics = hud_->IsAdRelicType();
        Press(offered->GetNode());
        ASSERT_TRUE(Video().IsActive());
        const double amount = Video().GetRewardAmount();
        if (c.script)
        {
            video_.ScriptShow(*c.script);
        }
        else
        {
            // Loading is switched off first; otherwise the service could replace the ad used up on
            // the next line and the yes button would find one ready again.
            video_.SetDefaultLoad(false);
            ads_->ShowRewardedVideo(); // someone else uses up the loaded ad
            driver_.Step(3);
        }
        // Throws away the sounds made so far, so that the count below covers the yes button alone.
        TakeSounds();
        Press(*Video().GetNode().FindChild("Content")->FindChild("_yesButton"));
        EXPECT_EQ(Count(TakeSounds(), "ConfirmButtom"), 1);
        driver_.Step(4);
        EXPECT_FALSE(Video().IsActive());
        EXPECT_FALSE(hud_->IsAdPlaying()) << "no request left waiting";
        // Relics go to HardCurrency and cash to SoftCurrency, so the balance to check depends on
        // the type noted above.
        const double gained = relics ? state_.Wallet.HardCurrency : state_.Wallet.SoftCurrency;
        EXPECT_DOUBLE_EQ(gained, c.paid ? amount : 0.0);
        // The daily count goes up with a paid ad and not with an attempt: after a skip or failure
        // it is still 0.
        EXPECT_EQ(state_.RewardedAd.noOfAdsShownInADay, c.paid ? 1 : 0);
        driver_.Advance(1.0);
        EXPECT_EQ(hud_->IsShowingRewardedAdButton(), c.buttonStays);
        EXPECT_EQ(offered->GetNode().IsActiveSelf(), c.buttonStays);
        // The row without an ad turned loading off and used up the stock. Both are restored here
        // for each row, so the extra ad below and the next row's offer have something to show.
        video_.SetDefaultLoad(true);
        ads_->LoadRewardedAd();
        driver_.Step(3);
        // A later ad that nobody asked the HUD for pays the HUD nothing.
        state_.Wallet.HardCurrency = 0.0f;
        state_.Wallet.SoftCurrency = 0.0;
        ads_->ShowRewardedVideo();
        driver_.Step(4);
        // Both balances were cleared just before, so a sum of zero shows that neither kind of
        // reward was paid.
        EXPECT_EQ(state_.Wallet.HardCurrency + state_.Wallet.SoftCurrency, 0.0);
        driver_.Advance(1.0);
    }
}

TEST_F(RewardPopupsTest, NoAdOfferBeforeTheIntervalOrAfterTheDailyCap)
{
    StartPopups();
    // The three checks change one condition at a time: too soon with no cap reached, long enough
    // ago but at the cap of five, then long enough ago with four ads, where the fifth is still
    // offered.
    LastAdAgo(60s);
    EXPECT_EQ(OfferedAdButton(), nullptr) << "120 s must pass since the last ad";
    LastAdAgo(1h);
    state_.RewardedAd.noOfAdsShownInADay = 5;
    EXPECT_EQ(OfferedAdButton(), nullptr) << "five ads a day";
    state_.RewardedAd.noOfAdsShownInADay = 4;
    EXPECT_NE(OfferedAdButton(), nullptr);
}

TEST_F(RewardPopupsTest, NoAdsOwnedPaysTheVideoAdOfferWithoutShowingAnAd)
{
    // Set before StartPopups, so the HUD and the popup run with ads removed from the beginning.
    state_.RemoveAds = true;
    StartPopups();
    LastAdAgo(1h);
    engine::Button* offered = OfferedAdButton();
    ASSERT_NE(offered, nullptr);
    Press(offered->GetNode());
    EXPECT_EQ(Text(Video().GetParts().rewardText).find("watching"), std::string::npos);
    const double amount = Video().GetRewardAmount();
    Press(*Video().GetNode().FindChild("Content")->FindChild("_yesButton"));
    // The reward arrives within the press itself, with no driver step in between, since there is
    // no ad to wait for. ShowCalls staying at 0 confirms that the video service was never asked.
    EXPECT_DOUBLE_EQ(hud_->IsAdRelicType() ? state_.Wallet.HardCurrency : state_.Wallet.SoftCurrency, amount);
    EXPECT_EQ(video_.ShowCalls(), 0);
}

TEST_F(RewardPopupsTest, TheDailyStreakAdvancesDayByDayAndRestartsAfterAMissedDay)
{
    StartPopups();
    // Opens the popup and claims through the button rather than through Claim, so the wiring of
    // the button is tested as well. It is also used after the last row, when nothing is due.
    auto claim = [&]
    {
        service_->ShowMenu<DailyRewardPopup>(false);
        Press(*Daily().GetParts().claimButton->GetNode().Parent()->FindChild("_claimButton"));
        driver_.Step();
    };
    struct Step
    {
        std::chrono::hours after; // since the previous claim
        int offered;
        float relics; // balance after the claim
    };
    // The balance adds up over the rows with 10 relics times the day: 10, then +20 = 30, then +30
    // = 60. After 48 hours a day was missed, so day 1 pays 10 again, giving 70. The last row comes
    // 20 hours after a claim and still counts as the next day, which shows that no full 24 hours
    // are needed.
    const Step steps[] = {{0h, 1, 10.0f}, {24h, 2, 30.0f}, {24h, 3, 60.0f}, {48h, 1, 70.0f}, {20h, 2, 90.0f}};
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.offered);
        PassTime(std::chrono::duration_cast<std::chrono::seconds>(s.after));
        service_->ShowMenu<DailyRewardPopup>(false);
        EXPECT_EQ(Daily().CurrentStreak(), s.offered);
        for (int i = 0; i < 7; ++i)
        {
            // Tiles count from 0 and days from 1. With day 3 on offer, tiles 0 and 1 are Done,
            // tile 2 is Current and tiles 3 to 6 are Plain.
            const Look look = i + 1 < s.offered ? Look::Done : i + 1 == s.offered ? Look::Current : Look::Plain;
            EXPECT_EQ(Daily().GetParts().dailyRewards[static_cast<std::size_t>(i)]->Shown(), look) << "tile " << i;
        }
        claim();
        EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, s.relics);
        EXPECT_FALSE(Daily().IsActive());
    }

    // Claimed today: the popup offers nothing and a claim pays nothing, with a line in the log.
    service_->ShowMenu<DailyRewardPopup>(false);
    EXPECT_EQ(Daily().CurrentStreak(), -1);
    // Cleared so that the warning found below must come from this refused claim.
    driver_.Log().Clear();
    claim();
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 90.0f);
    EXPECT_TRUE(driver_.Log().Contains(engine::LogLevel::Warning, "Daily reward claim refused"));
}

TEST_F(RewardPopupsTest, TheLastDayPaysAndTheStreakReturnsToDayOne)
{
    state_.DailyReward.streak = 7;
    state_.DailyReward.lastClaimTicks = -1;
    StartPopups();
    // With the last claim at tick 0, the stored day 7 is not kept and the popup offers day 1.
    state_.DailyReward.lastClaimTicks = 0; // long ago: a missed day restarts
    service_->ShowMenu<DailyRewardPopup>(false);
    EXPECT_EQ(Daily().CurrentStreak(), 1);
    state_.DailyReward.streak = 7;
    Daily().SetupPopup();
    // A claim yesterday keeps day 7.
    state_.DailyReward.IncrementStreak(state_, 7, driver_.Clock());
    // Day 7 is set again after IncrementStreak, so that it is the day due once the clock has moved
    // on by 24 hours.
    state_.DailyReward.streak = 7;
    PassTime(24h);
    Daily().SetupPopup();
    ASSERT_EQ(Daily().CurrentStreak(), 7);
    Daily().Claim();
    // Day 7 pays 7 x 10 = 70 relics, and the stored streak wraps to 1 instead of going on to 8.
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 70.0f);
    EXPECT_EQ(state_.DailyReward.streak, 1);
}

TEST_F(RewardPopupsTest, TheDailyAdClaimPaysDoubleOnlyForAWatchedAd)
{
    struct Case
    {
        const char* name;
        Script script;
        float relics;
        int streakAfter;
    };
    // The order matters. Skipped and failed leave the day unclaimed, so the same day 1 can be
    // tried again. The finished ad must come last because it uses up the day: it pays 2 x 10 = 20
    // and moves the streak to 2.
    const Case cases[] = {
        {"skipped", Script::Skip, 0.0f, 1},
        {"failed", Script::Fail, 0.0f, 1},
        {"finished", Script::Complete, 20.0f, 2},
    };
    StartPopups();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        service_->ShowMenu<DailyRewardPopup>(false);
        ASSERT_TRUE(Daily().GetParts().claimAdButton->GetNode().IsActiveSelf()) << "an ad is ready";
        // The script has to be in place before the press, which starts the ad. The four steps
        // after it let the result come back to the popup.
        video_.ScriptShow(c.script);
        Press(Daily().GetParts().claimAdButton->GetNode());
        driver_.Step(4);
        EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, c.relics);
        EXPECT_EQ(state_.DailyReward.streak, c.streakAfter);
        // An unrelated ad afterwards never pays the daily reward.
        ads_->ShowRewardedVideo();
        driver_.Step(4);
        EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, c.relics);
    }
    // Stops new ads from loading, then uses up the one in stock. The day passed below makes a
    // claim due again, so the button can be hidden only for want of an ad and not because today's
    // reward was taken.
    video_.SetDefaultLoad(false);
    ads_->ShowRewardedVideo();
    driver_.Step(4);
    PassTime(24h);
    service_->ShowMenu<DailyRewardPopup>(false);
    EXPECT_FALSE(Daily().GetParts().claimAdButton->GetNode().IsActiveSelf()) << "no ad, no ad claim";
}

// Records the offers in the order they are opened, in place of real popups. The list is never
// cleared, so the test compares it with growing lists.
class FakeOffers : public Dravik::UI::Popups::IOfferPopups
{
public:
    void ShowSLAOfferPopup() override { opened.push_back("super-legendary"); }
    void ShowPackageOfferPopup() override { opened.push_back("package"); }
    std::vector<std::string> opened;
};

TEST_F(RewardPopupsTest, WelcomeBackTextsAndTheAllowanceUsedUp)
{
    struct Case
    {
        const char* name;
        float allowance;
        long minutes;
        bool capped;
        const char* away;
        float allowanceAfter;
        const char* left;
    };
    // The time away is taken off the allowance, but what is left stays at 2 hours or more: 10 - 3
    // = 7 and 3 - 0.5 = 2.5, while 2 - 0.75 = 1.25 is raised to 2. A capped absence shows the
    // allowance behind a ">" instead of the minutes, so 119 minutes with an allowance of 2 reads
    // ">2H 00M".
    const Case cases[] = {
        {"45 minutes", 2.0f, 45, false, "45M", 2.0f, "Idle time left: 2h"},
        {"3 of 10 hours", 10.0f, 180, false, "3H 00M", 7.0f, "Idle time left: 7h"},
        {"3 days, capped", 24.0f, 4319, true, ">24H 00M", 2.0f, "Idle time left: 2h"},
        {"half an hour left", 3.0f, 30, false, "30M", 2.5f, "Idle time left: 2h 30m"},
        {"2 hours capped", 2.0f, 119, true, ">2H 00M", 2.0f, "Idle time left: 2h"},
    };
    StartPopups();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetOfflineTime lowers IdleTime, so the allowance has to be set anew for every row.
        state_.IdleTime = c.allowance;
        Welcome().SetOfflineTime(c.minutes, c.capped);
        EXPECT_EQ(Text(Welcome().GetParts().offlineTime), c.away);
        EXPECT_FLOAT_EQ(state_.IdleTime, c.allowanceAfter);
        EXPECT_EQ(Text(Welcome().GetParts().maxIdleTime), c.left);
    }
}

// Covers one absence from replay to close, then two more. The popup must listen to progress once
// per absence, stop listening when done, and open at most one further popup per close.
TEST_F(RewardPopupsTest, WelcomeBackFollowsTheReplayAndOpensOneFollowUpPerClose)
{
    FakeOffers offers;
    // Registered before StartPopups, so the fake is in place by the time the popups come up.
    Registry().RegisterInstance<Dravik::UI::Popups::IOfferPopups>(&offers);
    StartPopups();
    IWelcomeBackPresenter* presenter = Registry().Resolve<IWelcomeBackPresenter>();
    ASSERT_EQ(presenter, static_cast<IWelcomeBackPresenter*>(&Welcome()));

    // Marks the replay as running. The close button stays hidden until progress reaches 1.
    state_.AdvanceTime = true;
    TakeSounds();
    // The last argument is true in this call alone, and the seven-days popup follows the first
    // close alone. The second report passes false and must not cancel it.
    presenter->ShowWelcomeBack(90, false, true);
    driver_.Step();
    EXPECT_EQ(Count(TakeSounds(), "TimeAwayPopUp"), 1);
    EXPECT_TRUE(Welcome().IsActive());
    EXPECT_FALSE(Welcome().GetParts().closeButton->IsActiveSelf()) << "no close while the replay runs";
    presenter->ShowWelcomeBack(90, false, false); // a second report of the same absence
    EXPECT_TRUE(Welcome().IsProgressSubscribed());
    int heard = 0;
    // A handler of the test's own, which shows that the progress signal goes out once per call
    // while the popup is listening too.
    auto counting = events_.OfflineSystem.Progress.Connect([&heard](float) { ++heard; });
    events_.OfflineSystem.OnProgress(0.5f);
    EXPECT_EQ(heard, 1);
    driver_.Step();
    EXPECT_FLOAT_EQ(Welcome().GetParts().progressBar->Value(), 0.5f);
    events_.OfflineSystem.OnProgress(1.0f);
    driver_.Step();
    EXPECT_TRUE(Welcome().GetParts().closeButton->IsActiveSelf());
    EXPECT_FALSE(Welcome().IsProgressSubscribed()) << "done with the replay";
    state_.AdvanceTime = false;

    // The package offer is requested first, yet the super-legendary one is expected to open first.
    // The order is fixed by priority and not by the order of these calls.
    Welcome().SetShowOfferPopup();
    Welcome().SetShowSLAOfferPopup();
    // What has been opened in total after each close: nothing while the seven-days popup has its
    // turn, then the super-legendary offer, then the package offer as well.
    const std::vector<std::vector<std::string>> opens = {{}, {"super-legendary"}, {"super-legendary", "package"}};
    for (std::size_t close = 0; close < 3; ++close)
    {
        SCOPED_TRACE(close);
        if (close > 0)
        {
            presenter->ShowWelcomeBack(90, false, false);
            driver_.Step();
            EXPECT_TRUE(Welcome().IsProgressSubscribed()) << "one handler per absence";
        }
        Press(*Welcome().GetParts().closeButton);
        driver_.Advance(1.0); // the hide animation
        EXPECT_FALSE(Welcome().IsActive());
        EXPECT_FALSE(Welcome().IsProgressSubscribed()) << "removed when the popup closes";
        EXPECT_EQ(offers.opened, opens[close]);
        EXPECT_EQ(Menu<SevenDaysAwayRewardPopup>().IsActive(), close == 0) << "the seven-days popup comes first";
        if (close == 0)
        {
            // The seven-days popup has to be answered before the next round, which expects it to
            // be closed. Yes pays 250 relics.
            Press(*Menu<SevenDaysAwayRewardPopup>().GetNode().FindChild("Content")->FindChild("_yesButton"));
            EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 250.0f);
            driver_.Advance(1.0);
            EXPECT_FALSE(Menu<SevenDaysAwayRewardPopup>().IsActive());
        }
    }
}

TEST_F(RewardPopupsTest, TheSevenDaysGiftIsForfeitedWithNo)
{
    StartPopups();
    service_->ShowMenu<SevenDaysAwayRewardPopup>(false);
    // The counterpart of the yes button in the test above: the popup closes in the same way, but
    // the 250 relics are not paid.
    Press(*Menu<SevenDaysAwayRewardPopup>().GetNode().FindChild("Content")->FindChild("_noButton"));
    EXPECT_FLOAT_EQ(state_.Wallet.HardCurrency, 0.0f);
    driver_.Advance(1.0);
    EXPECT_FALSE(Menu<SevenDaysAwayRewardPopup>().IsActive());
}
} // namespace
