// The crates screen, the reveal and the crate-ad popup, driven as a player drives them, at 1/60 s with a seeded
// uniform source.
#include "crates_fixture.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "game/crates/crate.h"
#include "ui/screens/crates/astronaut_crate_card.h"
#include "ui/screens/crates/boost_crate_card.h"
#include "ui/screens/crates/cash_crate_card.h"
#include "ui/screens/crates/crate_card_prefab.h"
#include "ui/screens/crates/ores_crate_card.h"
#include "ui/screens/crates/relics_crate_card.h"
#include "ui/screens/crates/science_points_crate_card.h"

#include <algorithm>
#include <functional>

namespace
{
using namespace Dravik::UI::MenuElements;
using CrateTests::ScriptedAds;

// Adds sound counting and on-screen positions to the crates fixture. Both position helpers bring
// the layout up to date before they read, since a card moved during the last frame could otherwise
// report an old place.
class CratesMenuTest : public CrateTests::CratesFixture
{
protected:
    // Works on a list already taken, because TakeSounds() empties the record; a test that needs
    // several names from one stretch has to keep the list.
    int Count(const std::vector<std::string>& sounds, const std::string& name)
    {
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }
    float CentreX(engine::Node& node)
    {
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        return engine::RequireRect(node).ScreenCenter().x;
    }
    // Measured from the popup's own rectangle, so the comparison with a card does not depend on a
    // fixed screen width.
    float ScreenMiddle()
    {
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        return engine::RequireRect(Popup().GetNode()).ScreenCenter().x;
    }
};

// Follows one paid opening from the tap to the claim. The winner is known as soon as the popup
// opens, and the test holds on to it to show that the scroll only reveals the choice and never
// changes it.
TEST_F(CratesMenuTest, ARelicOpeningScrollsAtLeastThreeSecondsTicksPerCrossingAndStopsOnTheWinner)
{
    state_.Wallet.HardCurrency = 10.0f;
    OpenScreen();
    TapOn(Button(Menu().GetParts().crateSwitchBtns[1]));
    // Gives the slide to the epic crate time to end, so that its open button is in place for the
    // next tap.
    driver_.Advance(0.6);
    EXPECT_EQ(Count(TakeSounds(), "SwitchCategory"), 1);
    TapOn(Button(CrateAt(1).GetParts().openCrateButton));
    EXPECT_EQ(state_.Wallet.HardCurrency, 4.0f) << "the epic crate costs 6 relics";
    ASSERT_TRUE(Popup().IsActive());
    CrateCard* winner = Popup().CardToReward();
    ASSERT_NE(winner, nullptr);

    const double seconds = RunReveal();
    ASSERT_TRUE(Popup().IsClaimShown()) << "the reveal never ended";
    EXPECT_GE(seconds, 3.0);
    EXPECT_EQ(Popup().CardToReward(), winner);
    EXPECT_FALSE(Popup().Skipped());
    // Kept in a variable so the ticks can be compared with the popup's own count; a second call
    // would return an empty list.
    const auto sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "CrateTick"), Popup().Ticks());
    EXPECT_GT(Popup().Ticks(), 9) << "the row goes round more than once";

    // The winner's copy stands lifted at the middle of the screen; the crate's own card is the one paid.
    engine::Node* lifted = Popup().CardObjects()[static_cast<std::size_t>(Popup().Reel().IndexToCenter())];
    // The card objects and the reel's slots share their indices, so the slot that ends at the
    // centre also names the copy to look at. A difference of one unit is allowed.
    EXPECT_NEAR(CentreX(*lifted), ScreenMiddle(), 1.0f);
    EXPECT_NEAR(lifted->LocalScale().x, CrateOpenPopup::LiftedScale, 1e-3f);
    EXPECT_NE(&lifted->GetComponent<CrateCardView>()->GetNode(),
              &dynamic_cast<CrateCardView*>(winner)->GetNode());

    // Read before the claim so the payment can be seen as a rise.
    const double cash = state_.Wallet.SoftCurrency;
    TapOn(Button(Popup().GetParts().claimButton));
    EXPECT_EQ(Count(TakeSounds(), "StorePurchaseSuccess"), 1);
    // The claim pays at once, while closing the popup and removing the copies needs these frames.
    driver_.Step(2);
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_TRUE(Popup().CardObjects().empty());
    EXPECT_EQ(Popup().RunningTweens(), 0) << "nothing may animate a destroyed copy";
    EXPECT_EQ(Popup().GetParts().cardsContainer->ChildCount(), 0u);
    // Which card wins depends on the seeded draw, so the payout is checked only if it happens to
    // be cash; the test of each card kind covers the rest.
    if (dynamic_cast<CashCrateCard*>(winner) != nullptr)
    {
        EXPECT_GT(state_.Wallet.SoftCurrency, cash);
    }
    EXPECT_TRUE(CrateAt(1).Model().ReInit()) << "the next showing draws new contents";
}

TEST_F(CratesMenuTest, ASkipLandsOnTheSameWinnerWithTheClaimShownAndStopsTheBlink)
{
    // Enough for both cases: two legendary openings at 15 take 30 of the 40 relics.
    state_.Wallet.HardCurrency = 40.0f;
    OpenScreen();
    struct Case
    {
        const char* name;
        double scrollFirst;
    };
    // The first case skips before the row has moved at all. The second waits 2.5 seconds, which is
    // still short of the three-second scroll, so there is something left to cut off.
    for (const Case c : {Case{"before the first frame", 0.0}, Case{"mid-scroll, blink running", 2.5}})
    {
        SCOPED_TRACE(c.name);
        CrateAt(2).Model().OpenCrate();
        ASSERT_TRUE(Popup().IsActive());
        CrateCard* winner = Popup().CardToReward();
        if (c.scrollFirst > 0.0)
        {
            driver_.Advance(c.scrollFirst);
            EXPECT_GT(Popup().RunningTweens(), 0) << "the skip text blinks";
            TapOn(Button(Popup().GetParts().tapToSkipButton));
        }
        else
        {
            // No frame has run since the popup opened, so the skip is called directly and not
            // through a tap on its button.
            Popup().Skip();
        }
        EXPECT_TRUE(Popup().Skipped());
        EXPECT_EQ(Popup().CardToReward(), winner);
        EXPECT_TRUE(Popup().IsClaimShown()) << "a skip shows the claim button at once";
        EXPECT_TRUE(Button(Popup().GetParts().claimButton).IsActiveSelf());
        const std::size_t centre = static_cast<std::size_t>(Popup().Reel().IndexToCenter());
        // Checks the reel's numbers first; the position of the drawn copy is compared further
        // down, after the lift has ended.
        EXPECT_EQ(Popup().Reel().Slots()[centre].card,
                  Popup().Reel().Winner());
        driver_.Advance(1.5);
        EXPECT_EQ(Popup().RunningTweens(), 0) << "the blink and the lift are over";
        EXPECT_NEAR(CentreX(*Popup().CardObjects()[centre]), ScreenMiddle(), 1.0f);
        // Closes the popup so that the next case begins with a new opening.
        Popup().Claim();
        driver_.Step(2);
        EXPECT_FALSE(Popup().IsActive());
    }
}

// Shows a row of one card for each kind, with the contents fixed by the test, so that neither the
// crate's draw nor the choice of winner can affect the payout. The cases share one player state,
// and each looks at a different part of it.
TEST_F(CratesMenuTest, EachCardKindPaysItsRewardOnClaim)
{
    OpenScreen();
    // The cards under test hang from a node of their own, apart from the popup's row, which holds
    // only copies.
    engine::Node& bench = canvas_->GetNode().AddChild("CardBench");
    // The narrow ranges leave no room for chance. The high pair 20 and 21 has to pay 20, since the
    // upper end is not drawn, just as 900 and 901 pay 900 ore; the cash pair 5 and 5 pays 5
    // percent of 10000, which is 500.
    const Dravik::Data::Crates::SciencePointsRange points{4, 5, 20, 21};
    const Dravik::Data::Crates::CashRange cash{1.0f, 1.0f, 5.0f, 5.0f};
    struct Case
    {
        const char* name;
        CrateCardKind kind;
        std::function<void(CrateCardView&)> init;
        // Asked twice, before and after the claim, so a reward that was paid too early fails as
        // well.
        std::function<bool()> paid;
    };
    const Case cases[] = {
        {"science points", CrateCardKind::SciencePoints,
         [&](CrateCardView& c) { static_cast<SciencePointsCrateCard&>(c).InitHighValue(points); },
         [&] { return state_.Wallet.SciencePoints == 20.0f; }},
        {"cash", CrateCardKind::Cash, [&](CrateCardView& c) { static_cast<CashCrateCard&>(c).InitHighValue(cash); },
         [&] { return state_.Wallet.SoftCurrency == 500.0; }},
        {"ores", CrateCardKind::Ores,
         [&](CrateCardView& c) { static_cast<OresCrateCard&>(c).Init({900, 901}, &game_.iron); },
         [&] { return state_.Resources.Ores[0]->Amount() == 910.0; }},
        {"relics", CrateCardKind::Relics, [&](CrateCardView& c) { static_cast<RelicsCrateCard&>(c).Init(100); },
         [&] { return state_.Wallet.HardCurrency == 100.0f; }},
        {"boost", CrateCardKind::Boost,
         [&](CrateCardView& c)
         {
             static_cast<BoostCrateCard&>(c).Init(
                 {{engine::AssetRef<Dravik::Data::Boosts::BoostData>("minute", &game_.minute), 2}});
         },
         [&] { return (*state_.Boosts)[0]->Amount == 2; }},
        {"astronaut", CrateCardKind::Astronaut,
         [&](CrateCardView& c)
         {
             state_.Astronauts[1]->SetCollected(true); // a first card would go into collecting it
             static_cast<AstronautCrateCard&>(c).Init({state_.Astronauts[1].get()});
         },
         [&] { return state_.Astronauts[1]->CardsOwned() == 1; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CrateCardView& card = CrateCardPrefab::Build(bench, c.kind);
        // The card gets its contents before it is handed to the popup, which shows a copy of it.
        c.init(card);
        Popup().ShowAndPopulate({&card}, RarityType::Common, 0);
        EXPECT_EQ(Popup().Reel().IndexToCenter(), 0) << "a one-card row ends with its only card at the centre";
        // The returned time is not needed here; the check below catches a reveal that never ended.
        RunReveal();
        ASSERT_TRUE(Popup().IsClaimShown());
        EXPECT_FALSE(c.paid()) << "paid before the claim";
        TapOn(Button(Popup().GetParts().claimButton));
        EXPECT_TRUE(c.paid());
        driver_.Step(2);
        EXPECT_FALSE(Popup().IsActive());
    }
}

// Goes through the three ways to open a crate in one session. The wallet stays at zero relics
// throughout, so an opening that succeeds cannot have been paid for with them.
TEST_F(CratesMenuTest, CratesOpenByRelicsByTheFreeCounterAndByVideo)
{
    state_.FreeEpicCrates = 1;
    OpenScreen();
    // The free epic crate: the counter pays, the relics stay.
    ASSERT_TRUE(Button(CrateAt(1).GetParts().freeCrateButton).IsActiveSelf());
    EXPECT_FALSE(Button(CrateAt(1).GetParts().openCrateButton).IsActiveSelf());
    CrateAt(1).Model().OpenFreeCrate();
    EXPECT_EQ(state_.FreeEpicCrates, 0);
    EXPECT_EQ(state_.Wallet.HardCurrency, 0.0f);
    ASSERT_TRUE(Popup().IsActive());
    Popup().Skip();
    Popup().Claim();
    driver_.Step(2);
    // The first toggle closes the screen and the second opens it again, which makes the crate
    // choose its button anew now that the counter is at zero.
    service_->ToggleMenu<CratesMenu>();
    driver_.Advance(1.0);
    service_->ToggleMenu<CratesMenu>();
    driver_.Advance(1.0);
    EXPECT_TRUE(Button(CrateAt(1).GetParts().openCrateButton).IsActiveSelf()) << "the relic button is back";

    // Without relics the paid opening is refused with the refusal sound.
    TakeSounds();
    CrateAt(2).Model().OpenCrate();
    EXPECT_FALSE(Popup().IsActive());
    EXPECT_EQ(Count(TakeSounds(), "CannotPurchase"), 1);

    // The common crate's video: the outcome comes later, from the service.
    driver_.Advance(2.0);
    ASSERT_TRUE(Button(CrateAt(0).GetParts().adReadyButton).IsActiveInHierarchy())
        << "the first interval counts from one interval back";
    // The scripted outcome is still Pending, so the tap only starts the video and leaves one
    // handler waiting on each of the three outcomes.
    TapOn(Button(CrateAt(0).GetParts().adReadyButton));
    EXPECT_EQ(ads_.shown, 1);
    EXPECT_EQ(ads_.Handlers(), 3u);
    events_.RewardedAd.OnAdFinished();
    // A single outcome removes all three handlers, including the two that were not raised; one
    // left behind could answer a later video.
    EXPECT_EQ(ads_.Handlers(), 0u);
    // The video does not open the crate by itself. It adds one to the free counter, and the free
    // button then spends it.
    EXPECT_EQ(state_.FreeCommonCrates, 1);
    driver_.Step();
    ASSERT_TRUE(Button(CrateAt(0).GetParts().freeCrateButton).IsActiveInHierarchy());
    TapOn(Button(CrateAt(0).GetParts().freeCrateButton));
    EXPECT_EQ(state_.FreeCommonCrates, 0);
    EXPECT_TRUE(Popup().IsActive());
}

// The crates stand side by side, one width apart, and the chosen one sits at zero. With crate 2
// chosen, crate 0 is therefore at minus two widths.
TEST_F(CratesMenuTest, SlidesFollowTheChosenCrateAndSwipesStopAtTheEnds)
{
    OpenScreen();
    auto x = [&](int crate) { return engine::RequireRect(CrateAt(crate).GetNode()).AnchoredPosition().x; };
    const float width = engine::RequireRect(CrateAt(0).GetNode()).GetRect().width;
    ASSERT_GT(width, 0.0f);
    Menu().SwitchToLegendaryCrate();
    driver_.Advance(0.6);
    EXPECT_FLOAT_EQ(x(2), 0.0f) << "the legendary crate fills the view";
    EXPECT_FLOAT_EQ(x(0), -2.0f * width);
    EXPECT_EQ(Count(TakeSounds(), "SwitchCategory"), 1);
    // A swipe to the left moves to the next higher index, and crate 2 is the last, so nothing
    // happens. The swipe to the right goes back to crate 1.
    Menu().SwipeLeft();
    EXPECT_TRUE(TakeSounds().empty()) << "no crate further left";
    Menu().SwipeRight();
    driver_.Advance(0.6);
    EXPECT_EQ(Menu().CurrentCrateSelected(), 1);
    EXPECT_FLOAT_EQ(x(1), 0.0f);
    // The chosen button's label turns black, the others white, and the highlighter sits under it.
    auto label = [&](int i)
    {
        return Menu().GetParts().crateSwitchBtns[static_cast<std::size_t>(i)]->GetNode().FindChild("Label")
            ->GetComponent<engine::Label>()->GetColor();
    };
    // Red alone is enough to tell the two colours apart: 0 for black, 1 for white.
    EXPECT_EQ(label(1).r, 0.0f);
    EXPECT_EQ(label(0).r, 1.0f);
    EXPECT_EQ(Menu().GetParts().buttonHighlighter->Parent(), &Menu().GetParts().crateSwitchBtns[1]->GetNode());
    // First among the button's children, it lies beneath the label and does not cover the text.
    EXPECT_EQ(Menu().GetParts().buttonHighlighter->SiblingIndex(), 0u);
    // Clears the sound of the swipe, so that the count below belongs to the repeated choice alone.
    TakeSounds();
    Menu().SwitchToEpicCrate();
    EXPECT_EQ(Count(TakeSounds(), "SwitchCategory"), 1) << "the crate already shown still sounds";
}

TEST_F(CratesMenuTest, LeavingTheScreenAnyWayHidesItsBackdrop)
{
    struct Case
    {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"close button", [&] { TapOn(*Menu().GetNode().Find("Header/_closeButton")); }},
        {"go back", [&] { service_->HandleGoBack(); }},
        {"another screen",
         [&] { service_->ToggleMenu(*service_->FindLoadedMenu("Corvane.UI.Menus.BoostsMenu")); }},
    };
    // Only the world is started here; every case opens the screen itself.
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        service_->ToggleMenu<CratesMenu>();
        driver_.Advance(1.0);
        ASSERT_TRUE(Tint().IsActive()) << "the backdrop shows behind the screen";
        c.leave();
        // Waits until the closing has run its course, as both the screen and the backdrop have to
        // be gone by then.
        driver_.Advance(1.5);
        EXPECT_FALSE(Menu().IsActive());
        EXPECT_FALSE(Tint().IsActive()) << "the backdrop stayed";
        // Leaving for another screen makes that one current. It is closed here so that the next
        // case again starts with no screen open.
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
            driver_.Advance(1.5);
        }
    }
}

// The popup is shown without the crates screen beneath it, so a backdrop left over at the end
// could only be the popup's own.
TEST_F(CratesMenuTest, TheAdPopupWithoutAVideoSaysSoAndLeavesNothingSubscribedOrDimmed)
{
    Start();
    ads_.ready = false;
    manager_->ShowMenu<CrateAdPopup>(true);
    driver_.Step();
    ASSERT_TRUE(Tint().IsActive());
    TapOn(Button(AdPopup().GetParts()._yesButton));
    // Readiness is asked before anything else happens: no video is requested and no handler is
    // added, so there is nothing to undo.
    EXPECT_EQ(ads_.shown, 0);
    EXPECT_EQ(ads_.Handlers(), 0u);
    EXPECT_TRUE(AdPopup().GetParts().messageText->GetNode().IsActiveSelf());
    EXPECT_EQ(engine::testing::Text(AdPopup().GetParts().messageText->GetNode()), CrateAdPopup::NoVideoText);
    EXPECT_EQ(Count(TakeSounds(), "CannotPurchase"), 1);
    TapOn(Button(AdPopup().GetParts().noButton));
    driver_.Advance(1.0);
    EXPECT_FALSE(AdPopup().IsActive());
    EXPECT_FALSE(Tint().IsActive());
    EXPECT_EQ(state_.FreeCommonCrates, 0);
}

// Each case taps yes with a prepared outcome. The crates field is the number of free common crates
// expected afterwards, and cratesShown tells whether the crates screen should be the current one.
TEST_F(CratesMenuTest, TheAdPopupsOutcomes)
{
    struct Case
    {
        const char* name;
        ScriptedAds::Outcome outcome;
        bool screenOpen;
        int crates;
        bool cratesShown;
    };
    // The second case matters because the crates screen is already open: simply toggling it after
    // the video would close it where it should stay.
    const Case cases[] = {
        {"finished", ScriptedAds::Outcome::Finished, false, 1, true},
        {"finished over the open screen", ScriptedAds::Outcome::Finished, true, 1, true},
        {"skipped", ScriptedAds::Outcome::Skipped, false, 0, false},
        {"failed", ScriptedAds::Outcome::Failed, false, 0, false},
    };
    Start();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The state lives on between cases, so a crate won earlier must not count towards this
        // one.
        state_.FreeCommonCrates = 0;
        if (c.screenOpen)
        {
            service_->ToggleMenu<CratesMenu>();
            driver_.Advance(1.0);
        }
        // Set before the tap, because the outcome is raised while the popup is still asking for
        // the video.
        ads_.outcome = c.outcome;
        manager_->ShowMenu<CrateAdPopup>(true);
        driver_.Step();
        TapOn(Button(AdPopup().GetParts()._yesButton));
        driver_.Advance(1.5);
        EXPECT_EQ(state_.FreeCommonCrates, c.crates);
        EXPECT_EQ(ads_.Handlers(), 0u) << "the outcome removes the handlers";
        EXPECT_FALSE(AdPopup().IsActive());
        EXPECT_EQ(service_->CurrentMenu() == &Menu(), c.cratesShown);
        EXPECT_EQ(Tint().IsActive(), c.cratesShown) << "the dim follows the screen that comes next";
        if (c.cratesShown)
        {
            EXPECT_TRUE(Button(CrateAt(0).GetParts().freeCrateButton).IsActiveInHierarchy());
            // Closes the screen again, since the next case expects to start without one.
            service_->ToggleMenu<CratesMenu>();
            driver_.Advance(1.5);
        }
    }
}
} // namespace
