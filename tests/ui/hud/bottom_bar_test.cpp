/*
 * Drives the HUD's main bottom bar and the crates bar beside it through presses, events and
 * simulated frames, and checks locking, button choice, highlights and sounds. Each test sets the
 * state it needs, calls StartPlaying, acts, and then steps the driver until the curves have ended
 * before it reads the result. What is open comes from the menu service, what is highlighted from
 * each bar's Selected and the label's alpha. Sounds pile up in one shared recording, so a test
 * empties it with TakeSounds before an action whose sounds it wants to count alone.
 */
#include "engine/assets/field_reader.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "hud_fixture.h"
#include "ui/hud/bottom_bar.h"
#include "ui/hud/bottom_bar_button.h"
#include "ui/hud/bottom_bar_extended.h"
#include "ui/popups/settings_popup.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/store/store_menu.h"

#include <functional>

namespace
{
using Corvane::UI::Menus::AstronautMenu;
using Corvane::UI::Menus::BoostsMenu;
using Corvane::UI::Menus::StoreMenu;
using Dravik::UI::BottomBar;
using Dravik::UI::BottomBarButton;
using Dravik::UI::BottomBarExtended;
using Dravik::UI::Menus::CratesMenu;
using Dravik::UI::Menus::ProductionMenu;
using Dravik::UI::Menus::ResearchMenu;
using Dravik::UI::Menus::ResourcesMenu;

class BottomBarTest : public HudTests::HudFixture
{
protected:
    void StartPlaying()
    {
        // Tutorials and rank are in place before the shell boots. For the same reason a test that
        // wants the smelter or crafter unlocked from the start sets the flag before calling
        // StartPlaying.
        SetTutorials(true, true);
        state_.Rank = 2;
        StartHud();
        // Waits out the bar's slide with 0.1 s to spare, since presses are aimed at where a button
        // is on screen at that moment.
        driver_.Advance(Dravik::UI::Menus::SharedMenu::BarSlideSeconds + 0.1);
        bar_ = Parts().bottomBar->GetComponent<BottomBar>();
        extended_ = Parts().bottomBarExtended->GetComponent<BottomBarExtended>();
        ASSERT_NE(bar_, nullptr);
        ASSERT_NE(extended_, nullptr);
        TakeSounds();
    }
    BottomBarButton& ButtonOf(const Halbrook::UI::Menu& menu) const
    {
        // typeid on a reference gives the object's actual type, so a plain Menu& that refers to
        // the store screen still finds the store button.
        BottomBarButton* button = bar_->ButtonFor(Halbrook::UI::MenuLoader::FullName(typeid(menu)));
        EXPECT_NE(button, nullptr);
        return *button;
    }
    BottomBarButton& Crates() const
    {
        // Looked up by node name in the extended bar, because this button belongs to that bar and
        // not to the one ButtonOf asks.
        return *Parts().bottomBarExtended->FindChild("_cratesButton")->GetComponent<BottomBarButton>();
    }
    // Finger on the button, then long enough for any closing curve to end.
    void PressAndSettle(const BottomBarButton& button)
    {
        Press(button.Button()->GetNode());
        driver_.Step(40);
    }
    BottomBar* bar_ = nullptr;
    BottomBarExtended* extended_ = nullptr;
};

TEST_F(BottomBarTest, ButtonsAreLockedUntilTheirUnlockAndFollowItAfterPlanetTravel)
{
    StartPlaying();
    BottomBarButton& production = ButtonOf(Menu<ProductionMenu>());
    struct Step
    {
        const char* name;
        bool smelter;
        bool crafter;
        std::function<void()> raise;
        bool productionPressable;
    };
    // The rows run in order on one running HUD. Either unlock alone opens production, and it locks
    // only when both flags are false, as in the first and third rows.
    const Step steps[] = {
        {"new game", false, false, [] {}, false},
        {"smelter researched", true, false, [&] { events_.Research.OnSmelterUnlocked(); }, true},
        {"planet travel resets both", false, false, [&] { events_.Research.OnPlanetaryTravel(); }, false},
        {"crafter alone", false, true, [&] { events_.Research.OnCrafterUnlocked(); }, true},
        {"smelter again", true, true, [&] { events_.Research.OnSmelterUnlocked(); }, true},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        // The flags change before the event is raised, so a handler that reads the state during
        // the event finds the row's values.
        state_.Smelter = s.smelter;
        state_.Crafter = s.crafter;
        s.raise();
        EXPECT_EQ(engine::testing::Interactable(production.GetNode()), s.productionPressable);
        // A button that cannot be pressed must not look like the others.
        const float iconAlpha = engine::CanvasGroup::AlphaOver(production.MenuIcon()->GetNode());
        EXPECT_FLOAT_EQ(iconAlpha, s.productionPressable ? 1.0f : BottomBarButton::DisabledAlpha);
        ASSERT_NE(production.LockedIcon(), nullptr);
        EXPECT_EQ(production.LockedIcon()->IsActiveInHierarchy(), !s.productionPressable);
        EXPECT_TRUE(engine::testing::Interactable(Crates().Button()->GetNode())) << "the crates are always open";
        // A crates button with no locked icon passes too; what must not happen is a visible one.
        EXPECT_FALSE(Crates().LockedIcon() != nullptr && Crates().LockedIcon()->IsActiveInHierarchy());
        // Press insists on hitting the button or a child of it, in the locked rows as well. Those
        // rows therefore show that the tap landed and opened nothing, not that it missed.
        Press(production.GetNode());
        driver_.Step(40);
        EXPECT_EQ(service_->CurrentMenu() == &Menu<ProductionMenu>(), s.productionPressable);
        // Closes what the row opened. Left open, the production screen would be toggled shut by
        // the next row's press, and "smelter again" would fail after "crafter alone".
        if (service_->CurrentMenu() != nullptr)
        {
            service_->HandleGoBack();
            driver_.Step(40);
        }
    }
}

TEST_F(BottomBarTest, TheConfigurationPicksResearchOrBuildingsAndTheResourcesVariant)
{
    StartPlaying();
    // Reads the node's own active flag, whatever the state of its parents.
    auto shown = [&](const char* name) { return Parts().bottomBar->FindChild(name)->IsActiveSelf(); };
    struct Case
    {
        bool buildings;
        bool alternate;
    };
    // The two switches are independent, so all four pairs are tried. With {true, false} the
    // buildings button replaces research while the ordinary resources button stays.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}})
    {
        SCOPED_TRACE(std::string("buildings ") + (c.buildings ? "on" : "off") + ", alternate " +
                     (c.alternate ? "on" : "off"));
        configJson_["_enableBuildingsMenu"] = c.buildings;
        configJson_["_enableAlternateResourcesMenu"] = c.alternate;
        game_.config.Read(engine::FieldReader(configJson_, std::string("bottom bar config")));
        // The HUD is already running, so the bar is told to choose its buttons again, and only
        // after the new configuration has been read.
        bar_->ActivateButtons();
        EXPECT_EQ(shown("_researchButton"), !c.buildings);
        EXPECT_EQ(shown("_buildingButton"), c.buildings);
        EXPECT_EQ(shown("_resourcesButton"), !c.alternate);
        EXPECT_EQ(shown("_resourcesButtonAlternate"), c.alternate);
    }
}

TEST_F(BottomBarTest, EachButtonTogglesItsScreenOneAtATimeAndHighlightsItWithOneSound)
{
    // Production is one of the screens pressed below, and its button is locked while both unlocks
    // are missing.
    state_.Smelter = true;
    StartPlaying();
    Halbrook::UI::Menu* const screens[] = {&Menu<ResourcesMenu>(), &Menu<ProductionMenu>(), &Menu<ResearchMenu>(),
                                           &Menu<AstronautMenu>(), &Menu<BoostsMenu>(),     &Menu<StoreMenu>()};
    // Null only on the first pass, where no screen is replaced: that press expects no Back, and
    // the five after it expect one each.
    const Halbrook::UI::Menu* previous = nullptr;
    for (Halbrook::UI::Menu* screen : screens)
    {
        SCOPED_TRACE(screen->GetNode().Path());
        PressAndSettle(ButtonOf(*screen));
        EXPECT_EQ(service_->CurrentMenu(), screen);
        EXPECT_EQ(bar_->Selected(), &ButtonOf(*screen));
        // Looks at all six screens, so one left open behind the new one is caught even though
        // CurrentMenu names only one.
        for (Halbrook::UI::Menu* other : screens)
        {
            EXPECT_EQ(other->IsActive(), other == screen) << other->GetNode().Path();
        }
        const std::vector<std::string> sounds = TakeSounds();
        EXPECT_EQ(Count(sounds, "GeneralButton"), 1);
        EXPECT_EQ(Count(sounds, "Back"), previous != nullptr ? 1 : 0) << "the screen replaced closes with Back";
        const BottomBarButton& button = ButtonOf(*screen);
        EXPECT_FLOAT_EQ(button.MenuText()->Alpha(), 1.0f) << "raised";
        if (previous != nullptr)
        {
            EXPECT_FLOAT_EQ(ButtonOf(*previous).MenuText()->Alpha(), 0.0f) << "the last one lowered";
        }
        previous = screen;
    }
    // Pressing the open screen's button closes it, lowers the button, and plays only the close sound.
    PressAndSettle(ButtonOf(*previous));
    EXPECT_EQ(service_->CurrentMenu(), nullptr);
    EXPECT_EQ(bar_->Selected(), nullptr);
    EXPECT_FLOAT_EQ(ButtonOf(*previous).MenuText()->Alpha(), 0.0f);
    const std::vector<std::string> sounds = TakeSounds();
    EXPECT_EQ(Count(sounds, "GeneralButton"), 0);
    EXPECT_EQ(Count(sounds, "Back"), 1);

    // The crates screen (here opened from code, as the crate offers do: an open screen covers the crates bar)
    // selects the crates button and lowers the main bar; closing it deselects it.
    PressAndSettle(ButtonOf(Menu<StoreMenu>()));
    service_->ToggleMenu<CratesMenu>();
    driver_.Step(40);
    EXPECT_EQ(service_->CurrentMenu(), &Menu<CratesMenu>());
    EXPECT_EQ(extended_->Selected(), &Crates());
    EXPECT_EQ(bar_->Selected(), nullptr);
    EXPECT_FLOAT_EQ(ButtonOf(Menu<StoreMenu>()).MenuText()->Alpha(), 0.0f);
    service_->HandleGoBack();
    driver_.Step(40);
    EXPECT_EQ(extended_->Selected(), nullptr);
    // Drops the sounds of the store and of the crates screen opened from code, so the count below
    // belongs to the button press alone.
    TakeSounds();
    PressAndSettle(Crates());
    EXPECT_EQ(service_->CurrentMenu(), &Menu<CratesMenu>()) << "the crates button opens its screen";
    EXPECT_EQ(extended_->Selected(), &Crates());
    EXPECT_EQ(Count(TakeSounds(), "GeneralButton"), 1);
}

// Pressed again before its animation ends, a button runs only the newest one: every frame after the press moves
// it the new way, never back the old one's.
TEST_F(BottomBarTest, ANewHighlightAnimationReplacesTheRunningOne)
{
    StartPlaying();
    const BottomBarButton& store = ButtonOf(Menu<StoreMenu>());
    const float duration = bar_->GetMaxTimeOfCurveAnimations();
    // The second press comes six frames after the first. This floor guards against a curve so
    // short that the rise would already be over and nothing would be replaced.
    ASSERT_GT(duration, 0.1f);
    struct Case
    {
        const char* name;
        std::function<void()> secondPress;
        bool endsRaised;
    };
    // Each event flips the highlight. One raise and one more event end lowered; the second case
    // adds two, three frames apart, so its third flip interrupts the lowering and ends raised.
    const Case cases[] = {
        {"lowered while rising", [&] { events_.UI.OnMenuActiveStatusChange(typeid(StoreMenu)); }, false},
        {"raised while lowering",
         [&]
         {
             events_.UI.OnMenuActiveStatusChange(typeid(StoreMenu));
             driver_.Step(3);
             events_.UI.OnMenuActiveStatusChange(typeid(StoreMenu));
         },
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lets the previous case's last animation finish. The check after it matters because the
        // event is a toggle: with the store still selected, the first one would lower it.
        driver_.Advance(1.0);
        ASSERT_EQ(bar_->Selected(), nullptr);
        events_.UI.OnMenuActiveStatusChange(typeid(StoreMenu)); // raise
        driver_.Step(6);
        c.secondPress();
        // The count covers the whole bar, so an old animation still running beside the new one
        // would make it 2.
        EXPECT_EQ(bar_->RunningAnimations(), 1) << "the store button's last animation only";
        // Taken before any further frame, so the first comparison already covers the step right
        // after the press. Equal values pass, since a curve may rest; a single frame in the old
        // direction fails.
        float last = store.MenuText()->Alpha();
        for (int frame = 0; frame < 30; ++frame)
        {
            driver_.Step();
            const float now = store.MenuText()->Alpha();
            if (c.endsRaised)
            {
                EXPECT_GE(now, last) << "frame " << frame;
            }
            else
            {
                EXPECT_LE(now, last) << "frame " << frame;
            }
            last = now;
        }
        EXPECT_FLOAT_EQ(last, c.endsRaised ? 1.0f : 0.0f);
        EXPECT_FALSE(bar_->IsAnimating(store));
        if (bar_->Selected() != nullptr)
        {
            events_.UI.OnMenuActiveStatusChange(typeid(StoreMenu)); // lower for the next case
        }
    }
}

// Interface sounds of the shell: a close plays Back, a refused deposit CannotPurchase, opening production on the
// crafter's tab plays no tab switch on top of the opening's own sound, switching an open screen's tab does, and a
// tap that closes the production screen plays no tab sound.
TEST_F(BottomBarTest, ShellSoundsForClosingRefusalsAndTabs)
{
    state_.Smelter = true;
    state_.Crafter = true;
    AddDeposit({0, 0, -6}, false); // costs 20, wallet empty
    StartPlaying();
    // The buildings' spots lie under the mission rows, which take the taps where they draw.
    Parts().questBar->SetActive(false);
    // Taps a point in the world instead of a HUD node. Down and up fall in separate frames, then
    // 40 more let a screen open or close. Taking the sounds at the end leaves the recording empty
    // for the next row.
    auto touch = [&](glm::vec3 at)
    {
        engine::testing::TouchDown(driver_, 0, FingerFor(at));
        driver_.Step();
        engine::testing::TouchUp(driver_, 0, FingerFor(at));
        driver_.Step();
        driver_.Step(40);
        return TakeSounds();
    };
    const glm::vec3 smelter{-8, 0, -16};
    const glm::vec3 crafter{8, 0, -16};
    struct Case
    {
        const char* name;
        std::function<std::vector<std::string>()> act;
        // The three counts are long to match what Count returns.
        long back;
        long refused;
        long tab;
    };
    // The rows build on each other and cannot be reordered. The production screen goes from closed
    // to the crafter tab, to the smelter tab, to closed, then to the smelter tab, the crafter tab
    // and closed again, so the same smelter touch expects a tab sound, a Back or neither depending
    // on what came before.
    const Case cases[] = {
        {"unaffordable deposit",
         [&] {
             // The same spot where the deposit costing 20 was added; the empty wallet makes this
             // the one row that expects CannotPurchase.
             return touch({0, 0, -6});
         },
         0, 1, 0},
        {"crafter opens on its tab", [&] { return touch(crafter); }, 0, 0, 0},
        {"smelter switches the tab", [&] { return touch(smelter); }, 0, 0, 1},
        {"smelter again closes", [&] { return touch(smelter); }, 1, 0, 0},
        {"smelter opens on its own tab", [&] { return touch(smelter); }, 0, 0, 0},
        {"crafter switches", [&] { return touch(crafter); }, 0, 0, 1},
        {"crafter again closes", [&] { return touch(crafter); }, 1, 0, 0},
        {"swipe-close",
         [&]
         {
             service_->ToggleMenu<StoreMenu>();
             driver_.Step(40);
             // Discards the sounds of opening, so that only the close is counted.
             TakeSounds();
             // Closes through the service's go-back call; no swipe is simulated here.
             service_->HandleGoBack();
             driver_.Step(40);
             return TakeSounds();
         },
         1, 0, 0},
        {"popup close button",
         [&]
         {
             hud_->OpenSettings();
             driver_.Step(40);
             TakeSounds();
             // Uses the popup's own button, so this row also fails if something covers it.
             Press(*Menu<Dravik::UI::Popups::SettingsPopup>().GetNode().Find("Header/_closeButton"));
             driver_.Step(40);
             return TakeSounds();
         },
         1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> sounds = c.act();
        // All three sounds are compared in every row, so a stray one fails even where the row is
        // about another. Other sounds, such as GeneralButton, are not looked at.
        EXPECT_EQ(Count(sounds, "Back"), c.back);
        EXPECT_EQ(Count(sounds, "CannotPurchase"), c.refused);
        EXPECT_EQ(Count(sounds, "SwitchCategory"), c.tab);
    }
}
} // namespace
