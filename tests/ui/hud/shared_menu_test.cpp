/*
 * Drives the HUD on the test driver frame by frame and compares labels, button visibility, scroll
 * positions and tap hits with expected values. Most tests follow one path: the wallet, tutorials
 * or a menu is changed, frames are stepped so the HUD can react, then the parts are read back.
 * Tutorials, rank and tutorial configuration are set before the HUD starts, so its first refresh
 * already sees them. Tests that loop over cases share one running HUD, so each case has to deal
 * with what the one before it left behind. The visibility table instead gets a fresh fixture for
 * each row.
 */
#include "engine/device/reachability.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/format/display_format.h"
#include "hud_fixture.h"
#include "ui/hud/quest.h"
#include "ui/screens/store/store_menu.h"

#include <functional>

namespace
{
using Corvane::UI::Menus::StoreMenu;
using Dravik::UI::DisplayFormat;

class SharedMenuTest : public HudTests::HudFixture
{
protected:
    // Marks both tutorials done before the HUD starts, so that neither the bars nor the buttons
    // are held back. It steps no time after starting the HUD; a test that needs the bars at rest
    // has to advance the driver itself.
    void StartPlaying()
    {
        SetTutorials(true, true);
        StartHud();
    }
    std::string Relics(float balance) const { return DisplayFormat::DisplayCurrency(balance); }
};

TEST_F(SharedMenuTest, CountersDrawZeroOnTheFirstFrameAndFollowTheWallet)
{
    StartPlaying();
    struct Counter
    {
        const char* name;
        engine::Label* label;
        std::function<void()> change;
        std::string shown;
    };
    // Each entry changes a different wallet field, so the changes can pile up through the loop
    // without spoiling a later entry's expected text.
    const Counter counters[] = {
        {"cash", Parts().softCurrency, [&] { state_.Wallet.SoftCurrency = 1234.0; },
         DisplayFormat::DisplayCurrency(1234.0)},
        {"science", Parts().sciencePointsCurrency, [&] { state_.Wallet.SciencePoints = 42.0f; },
         DisplayFormat::DisplayCurrency(42.0f)},
        {"relics", Parts().hardCurrency, [&] { state_.Wallet.HardCurrency = 3.0f; }, Relics(3.0f)},
    };
    // All three labels are checked before the first change, which is why this is a separate loop
    // from the one that fills the wallet.
    for (const Counter& c : counters)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.label->Text(), DisplayFormat::DisplayCurrency(0.0))
            << "a zero balance is drawn, not left as authored";
    }
    for (const Counter& c : counters)
    {
        SCOPED_TRACE(c.name);
        c.change();
        driver_.Advance(2.5); // the relic gain lands after its icons fly
        EXPECT_EQ(c.label->Text(), c.shown);
    }
}

// Every run starts at 10 relics; the label must always settle on what the wallet holds at the end.
TEST_F(SharedMenuTest, TheRelicLabelEndsOnTheCurrentBalance)
{
    struct Change
    {
        double at; // seconds after the first change
        float balance;
    };
    struct Case
    {
        const char* name;
        std::vector<Change> changes;
        std::string shownAfterQuarterSecond; // before any second change
        // Icons launched in the frame of the first change. In the cases below a gain of 5 launches
        // 5, a gain of 500 launches 20, and a spend or a gain of 0.5 launches none.
        int iconsOfFirstChange;
    };
    // A whole-relic gain still shows the old balance after a quarter second, while a spend already
    // shows the new one. The second changes are timed to land inside the first animation: at 1.0 s
    // or 1.9 s into a gain and at 0.3 s into a spend.
    const Case cases[] = {
        {"gain", {{0.0, 15.0f}}, Relics(10.0f), 5},
        {"gain during a gain", {{0.0, 15.0f}, {1.0, 25.0f}}, Relics(10.0f), 5},
        {"spend to above the start during a gain", {{0.0, 15.0f}, {1.0, 12.0f}}, Relics(10.0f), 5},
        {"spend to below the start during a gain", {{0.0, 15.0f}, {1.0, 8.0f}}, Relics(10.0f), 5},
        {"spend during the gain's shake", {{0.0, 15.0f}, {1.9, 9.0f}}, Relics(10.0f), 5},
        {"spend", {{0.0, 4.0f}}, Relics(4.0f), 0},
        {"spend during a spend", {{0.0, 4.0f}, {0.3, 2.0f}}, Relics(4.0f), 0},
        {"gain during a spend", {{0.0, 4.0f}, {0.3, 9.0f}}, Relics(4.0f), 0},
        {"gain of 500", {{0.0, 510.0f}}, Relics(10.0f), 20},
        {"gain below one", {{0.0, 10.5f}}, Relics(10.0f), 0},
    };
    // Set before the HUD starts, so that 10 is the opening balance and not a gain that would send
    // icons flying.
    state_.Wallet.HardCurrency = 10.0f;
    StartPlaying();
    EXPECT_EQ(RelicText(), Relics(10.0f)) << "the first refresh writes the balance";
    EXPECT_EQ(hud_->FlyingRelicIcons(), 0);
    EXPECT_FALSE(hud_->IsRelicAnimationRunning()) << "and animates nothing";
    // Taken while no animation runs; every later offset is measured from this point.
    const glm::vec2 rest = Parts().hardCurrency->GetRectTransform().AnchoredPosition();

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Going back to 10 is itself a change: after a case that ended on 15 it is a spend, after
        // one that ended on 4 it is a gain of 6. The four seconds let that animation finish before
        // the case begins.
        state_.Wallet.HardCurrency = 10.0f;
        driver_.Advance(4.0);
        ASSERT_EQ(RelicText(), Relics(10.0f));
        double now = 0.0;
        float strayed = 0.0f;
        for (std::size_t i = 0; i < c.changes.size(); ++i)
        {
            // The small tolerance absorbs rounding in the summed frame times, which could
            // otherwise delay a change by one frame. For a first change at 0.0 the loop does not
            // run at all.
            while (now + 1e-9 < c.changes[i].at)
            {
                driver_.Step();
                now += driver_.FrameDelta();
                // A window one frame wide, so the label is sampled at about 0.25 s and not on
                // every later frame. The earliest second change comes at 0.3 s, so the sample
                // still shows the effect of the first alone.
                if (i == 1 && now >= 0.25 && now < 0.25 + driver_.FrameDelta())
                {
                    EXPECT_EQ(RelicText(), c.shownAfterQuarterSecond);
                }
                const glm::vec2 at = Parts().hardCurrency->GetRectTransform().AnchoredPosition();
                strayed = std::max(strayed, glm::length(at - rest));
            }
            const int before = hud_->FlyingRelicIcons();
            state_.Wallet.HardCurrency = c.changes[i].balance;
            driver_.Step();
            now += driver_.FrameDelta();
            if (i == 0)
            {
                EXPECT_EQ(hud_->FlyingRelicIcons() - before, c.iconsOfFirstChange);
            }
        }
        // With a single change there is no wait for a second one, so the quarter-second sample is
        // taken here. One frame has already passed since the change and is taken off the wait.
        if (c.changes.size() == 1)
        {
            driver_.Advance(0.25 - driver_.FrameDelta());
            EXPECT_EQ(RelicText(), c.shownAfterQuarterSecond);
        }
        // Stepped singly instead of in one advance, so that the label's offset is measured on each
        // of these frames.
        for (int frame = 0; frame < 300; ++frame)
        {
            driver_.Step();
            const glm::vec2 at = Parts().hardCurrency->GetRectTransform().AnchoredPosition();
            strayed = std::max(strayed, glm::length(at - rest));
        }
        EXPECT_EQ(RelicText(), Relics(c.changes.back().balance));
        EXPECT_FALSE(hud_->IsRelicAnimationRunning());
        EXPECT_EQ(hud_->FlyingRelicIcons(), 0);
        EXPECT_EQ(Parts().hardCurrency->GetRectTransform().AnchoredPosition(), rest) << "the shake ends at rest";
        EXPECT_LE(strayed, 25.0f + 1e-3f) << "no shake starts from another's offset";
    }
}

TEST_F(SharedMenuTest, AButtonShownAgainAfterAnInterruptedFadeReturnsToItsAuthoredAlphas)
{
    StartPlaying();
    engine::Button& button = *Parts().dailyRewardsBtn;
    button.GetNode().SetActive(true);
    // The alphas are recorded before any fade touches them. A second show that took the half-faded
    // values as its targets would leave the graphics dimmer than these.
    std::vector<std::pair<engine::Graphic*, float>> authored;
    for (engine::Graphic* graphic : button.GetNode().GetComponentsInChildren<engine::Graphic>())
    {
        authored.emplace_back(graphic, graphic->Alpha());
    }
    button.GetNode().SetActive(false);
    // With no graphics found, the loops below would pass without checking anything.
    ASSERT_FALSE(authored.empty());

    hud_->ActivateButtonWithFadeAnimation(button, true);
    for (const auto& [graphic, alpha] : authored)
    {
        EXPECT_EQ(graphic->Alpha(), 0.0f) << graphic->GetNode().Path() << " starts the fade invisible";
    }
    driver_.Advance(1.0);
    hud_->ActivateButtonWithFadeAnimation(button, false);
    EXPECT_FALSE(button.GetNode().IsActiveSelf()) << "hiding is immediate";
    hud_->ActivateButtonWithFadeAnimation(button, true);
    driver_.Advance(Dravik::UI::Menus::SharedMenu::ButtonFadeSeconds + 0.1);
    for (const auto& [graphic, alpha] : authored)
    {
        EXPECT_FLOAT_EQ(graphic->Alpha(), alpha) << graphic->GetNode().Path();
    }
}

// The platform's reachability report, set by the test.
class FakeReachability : public engine::Reachability
{
public:
    engine::NetworkReachability state = engine::NetworkReachability::NotReachable;
    engine::NetworkReachability Query() const override { return state; }
};

TEST_F(SharedMenuTest, TheDailyRewardButtonFollowsTheNetworkReachability)
{
    FakeReachability reachability;
    // Installed before the HUD starts, so the HUD begins with no network. Both tutorials are done
    // by then, which leaves reachability as what decides whether the button shows.
    driver_.GetEngine().Set<engine::Reachability>(&reachability);
    StartPlaying();
    driver_.Advance(3.0);
    engine::Node& button = Parts().dailyRewardsBtn->GetNode();
    EXPECT_FALSE(button.IsActiveSelf()) << "no network: no daily reward offered";
    reachability.state = engine::NetworkReachability::ReachableViaCarrier;
    driver_.Advance(1.0);
    EXPECT_TRUE(button.IsActiveSelf()) << "a carrier link is reachable";
    reachability.state = engine::NetworkReachability::NotReachable;
    driver_.Advance(1.0);
    EXPECT_FALSE(button.IsActiveSelf()) << "hidden again when the network goes";
    // The fake lives on this test's stack and the engine outlives it, so the pointer is cleared
    // before the fake is destroyed.
    driver_.GetEngine().Set<engine::Reachability>(nullptr);
}

TEST_F(SharedMenuTest, TheRelicOfferOpensTheStoreRelicsSectionAndNeverClosesTheStore)
{
    StartPlaying();
    auto& store = Menu<StoreMenu>();
    // This world has no store system, so no tiles: a tall filler gives the list room to scroll.
    engine::Node& filler = store.GetParts().verticalScrollRectContent->GetNode().AddChild("Filler");
    engine::RequireRect(filler).SetSizeDelta({0.0f, 4000.0f});
    struct Case
    {
        const char* name;
        std::size_t offer;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"store shut, free relics", 0, [] {}},
        {"store open, free relics", 0, [&] { service_->ToggleMenu<StoreMenu>(); }},
        {"store open, relics offer", 4, [&] { service_->ToggleMenu<StoreMenu>(); }},
        {"store closing, relics offer", 4,
         [&]
         {
             service_->ToggleMenu<StoreMenu>();
             driver_.Step(40);
             service_->ToggleMenu<StoreMenu>();
             driver_.Step(2);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Closes the store if the previous case left it open, so that each case sets up its own
        // starting state.
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
        }
        driver_.Step(40);
        c.before();
        driver_.Step(40);
        engine::Button& offer = *Parts().offerBtns[c.offer];
        offer.GetNode().SetActive(true);
        // Scrolled away from the relics, so that the shortcut's scroll shows.
        engine::RectTransform& content = *store.GetParts().verticalScrollRectContent;
        content.SetAnchoredPosition({0.0f, 0.0f});
        // Drops the sounds made during set-up, so that the counts below cover the press alone.
        TakeSounds();
        // An open screen covers the offer column (it stands behind the screens), so the press comes from code.
        offer.OnClick().Invoke();
        driver_.Step(40);
        offer.GetNode().SetActive(false);
        // Positions are read right after this, so the layout has to be current.
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        const float relics = engine::RequireRect(*store.GetParts().currencyElementsParent).AnchoredPosition().y;
        // The content has moved so that its own y plus the section's y equals the snapping offset.
        // With a section at -600 and an offset of 50, for example, the content would stand at 650.
        EXPECT_FLOAT_EQ(content.AnchoredPosition().y, store.relicsSectionSnappingOffset - relics)
            << "the relics section is not at the snapping offset";
        EXPECT_EQ(service_->CurrentMenu(), &store);
        EXPECT_TRUE(store.IsActive());
        const std::vector<std::string> sounds = TakeSounds();
        EXPECT_GE(Count(sounds, "GeneralButton"), 1);
        EXPECT_EQ(Count(sounds, "Back"), 0) << "the store never closed";
    }
}

// The bars wait for the first tutorial; the settings, daily-reward and offer buttons for the second.
struct Visibility
{
    const char* name;
    // When false, no tutorial states are set and the next two fields are ignored.
    bool hasTutorials;
    bool first;
    bool second;
    int rank;
    bool bars;
    bool extendedBar;
    bool settings;
    bool daily;
    // Rows that leave this out keep both tutorials. With 1 only the introduction is listed, with 0
    // none is.
    std::size_t configured = 2; // tutorials the configuration lists
};

class HudVisibility : public HudTests::HudFixture, public ::testing::WithParamInterface<Visibility>
{
};

TEST_P(HudVisibility, FollowsTheTutorials)
{
    const Visibility& c = GetParam();
    if (c.configured < 2)
    {
        std::vector<::TutorialData*> listed{&game_.intro, &game_.secondIntro};
        // Cuts the list from the end: 1 keeps the introduction, 0 leaves it empty. This must
        // happen before the HUD starts.
        listed.resize(c.configured);
        game_.config.SetTutorialData(listed);
    }
    if (c.hasTutorials)
    {
        SetTutorials(c.first, c.second);
    }
    state_.Rank = c.rank;
    // Starts out true in each row, so the check below can tell whether the HUD cleared it.
    state_.ShowIntroduction = true;
    StartHud();
    driver_.Advance(3.0);
    const auto& parts = Parts();
    EXPECT_EQ(parts.topBar->IsActiveSelf(), c.bars);
    EXPECT_EQ(parts.questBar->IsActiveSelf(), c.bars);
    EXPECT_EQ(parts.bottomBar->IsActiveSelf(), c.bars);
    EXPECT_EQ(parts.bottomBarExtended->IsActiveSelf(), c.extendedBar);
    EXPECT_EQ(parts.settingsBtn->GetNode().IsActiveSelf(), c.settings);
    EXPECT_EQ(parts.dailyRewardsBtn->GetNode().IsActiveSelf(), c.daily);
    EXPECT_EQ(state_.ShowIntroduction, !c.bars) << "the bars come in as the introduction ends";
    for (engine::Button* offer : parts.offerBtns)
    {
        EXPECT_FALSE(offer->GetNode().IsActiveSelf()) << "no special offer runs";
    }
    if (c.bars)
    {
        EXPECT_TRUE(parts.bottomBar->IsActiveInHierarchy());
        EXPECT_NEAR(engine::RequireRect(*parts.topBar).AnchoredPosition().y, 0.0f, 1e-3f) << "slid home";
    }
}

// The extended bar needs the first tutorial as well as rank 2: "only the second" is at rank 3 and
// still has none. In "one configured and done" the buttons show although the second tutorial is
// not done, because none is configured to wait on.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, HudVisibility,
    ::testing::Values(Visibility{"none yet", false, false, false, 1, false, false, false, false},
                      Visibility{"new game", true, false, false, 1, false, false, false, false},
                      Visibility{"first done", true, true, false, 1, true, false, false, false},
                      Visibility{"both done", true, true, true, 1, true, false, true, true},
                      Visibility{"both done at rank 2", true, true, true, 2, true, true, true, true},
                      Visibility{"only the second", true, false, true, 3, false, false, true, true},
                      // Nothing configured to wait on: the game has no introduction.
                      Visibility{"no tutorial configured", false, false, false, 1, true, false, true, true, 0},
                      Visibility{"one configured and done", true, true, false, 1, true, false, true, true, 1}),
    [](const ::testing::TestParamInfo<Visibility>& info)
    {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in parameter names, so "new game" becomes "new_game".
        // The names must also stay distinct.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });
TEST_F(SharedMenuTest, MissionRowsTakeTapsOnlyWhereTheyDrawAndStepAsideForAnOpenScreen)
{
    StartPlaying();
    // The row centres are read once as screen points, so the bars must have stopped sliding first.
    driver_.Advance(Dravik::UI::Menus::SharedMenu::BarSlideSeconds + 0.1);
    engine::Node& bar = *Parts().questBar;
    ASSERT_GE(Parts().questsList.size(), 3u);
    auto centreOf = [](const Dravik::UI::Quest* row) { return engine::RequireRect(row->GetNode()).ScreenCenter(); };
    const glm::vec2 running = centreOf(Parts().questsList[0]);
    const glm::vec2 empty = centreOf(Parts().questsList[2]);
    Parts().questsList[2]->Initialize(nullptr); // its mission is gone and none came in its place
    driver_.Step();
    // True only when the topmost hit belongs to the quest bar. A hit on nothing, or on an open
    // screen, counts as not blocked.
    auto blocked = [&](glm::vec2 at)
    {
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        const engine::Node* hit = engine::testing::HitAt(driver_, at);
        return hit != nullptr && hit->IsChildOf(bar);
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        bool runningBlocks;
    };
    // The order matters: the third step's toggle closes the store that the second one opened.
    const Step steps[] = {
        {"nothing open", [] {}, true},
        {"a main screen open", [&] { service_->ToggleMenu<StoreMenu>(); }, false},
        {"closed again", [&] { service_->ToggleMenu<StoreMenu>(); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.act();
        driver_.Advance(0.6);
        EXPECT_EQ(blocked(running), step.runningBlocks);
        EXPECT_FALSE(blocked(empty)) << "a row without a mission draws nothing and takes no tap";
    }
}
} // namespace
