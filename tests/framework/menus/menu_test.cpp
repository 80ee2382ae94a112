/*
 * Drives a menu manager and its menus through the shared fixture and checks what listeners hear,
 * where menus stand and who has focus. Listener calls arrive as text lines in the fixture's log,
 * which tests drain and compare with an expected order. Animated transitions progress as a test
 * advances the driver, so state can be examined in the middle of a slide. Tests with their own
 * menu type add it first, call Initialize, pass a second settings object to InitMenus and then
 * load the group it names. The last test exercises MultitypeSet alone.
 */
#include "engine/tween/tween_runner.h"
#include "engine/ui/button.h"
#include "framework/menus/animation_helper.h"
#include "framework/menus/ui_settings.h"
#include "menu_fixture.h"

#include <functional>

namespace MenuTests
{
namespace
{
class MenuTest : public MenuFixture
{
protected:
    // Empties the log as it reads it, so each comparison covers just the events since the previous
    // Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken = log_;
        log_.clear();
        return taken;
    }
};

using Lines = std::vector<std::string>;

TEST_F(MenuTest, ListenersHearLoadShowFocusAndHideInOrder)
{
    manager_->Initialize();
    manager_->LoadGroup("Overlays");
    EXPECT_EQ(Take(), (Lines{"FrontMenu Loaded", "BackMenu Loaded", "SlideMenu Loaded"}));

    manager_->ShowMenu<SlideMenu>(true);
    EXPECT_EQ(Take(), (Lines{"SlideMenu ShowStarted"})) << "an animated show has started inside ShowMenu";
    // Long enough to finish the slide. Focus is reported before ShowEnded and, on the way out,
    // lost before HideStarted.
    driver_.Advance(0.6);
    EXPECT_EQ(Take(), (Lines{"SlideMenu Focused", "SlideMenu ShowEnded"}));
    manager_->HideMenu<SlideMenu>(true);
    driver_.Advance(0.6);
    EXPECT_EQ(Take(), (Lines{"SlideMenu Unfocused", "SlideMenu HideStarted", "SlideMenu HideEnded"}));
}

TEST_F(MenuTest, UnanimatedShowAndHideCompleteInsideTheCall)
{
    Start();
    MenuA& menu = manager_->GetMenu<MenuA>();
    menu.Show(false);
    EXPECT_EQ(Take(), (Lines{"MenuA ShowStarted", "MenuA ShowEnded"}));
    EXPECT_TRUE(menu.IsActive());
    EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), glm::vec2(0.0f));
    menu.Hide(false);
    EXPECT_EQ(Take(), (Lines{"MenuA HideStarted", "MenuA HideEnded"}));
    EXPECT_FALSE(menu.IsActive());
}

TEST_F(MenuTest, ShowDuringShowEndsOnceAndGivesNoFocusMidSlide)
{
    Start();
    SlideMenu& menu = manager_->ShowMenu<SlideMenu>(true);
    // Timeline: the first show starts at 0 and the second at 0.3. At 0.6 the first would be over
    // while the second is still under way; at 0.9 the second is over, and it alone gives focus and
    // ShowEnded.
    driver_.Advance(0.3);
    manager_->ShowMenu<SlideMenu>(true); // starts again from off-screen
    EXPECT_EQ(engine::TweenRunner::For(driver_.GetEngine()).PlayingCount(), 1u) << "the first slide was killed";
    EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), glm::vec2(0.0f, -1920.0f));
    driver_.Advance(0.3);
    EXPECT_FALSE(menu.HasFocus()) << "the first show would have ended here";
    EXPECT_TRUE(menu.IsPlayingAnimation());
    EXPECT_LT(menu.LayoutRect().AnchoredPosition().y, -100.0f) << "only one tween moves the menu";
    driver_.Advance(0.3);
    EXPECT_TRUE(menu.HasFocus());
    EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), glm::vec2(0.0f));
    EXPECT_EQ(Take(),
              (Lines{"SlideMenu ShowStarted", "SlideMenu ShowStarted", "SlideMenu Focused", "SlideMenu ShowEnded"}));
}

TEST_F(MenuTest, ShowDuringHideEndsShownWithoutHideEndedAndKeepsObjectsToDisable)
{
    Start();
    SlideMenu& menu = manager_->GetMenu<SlideMenu>();
    engine::Node& extra = driver_.GetScene().CreateNode("Extra");
    // The node is switched off when a hide completes. The animated hide below is interrupted, so
    // the node must stay on until the unanimated hide at the end runs through.
    menu.AddObjectToDisable(extra);
    manager_->ShowMenu(menu, false);
    manager_->HideMenu(menu, true);
    driver_.Advance(0.25);
    manager_->ShowMenu(menu, true);
    EXPECT_EQ(engine::TweenRunner::For(driver_.GetEngine()).PlayingCount(), 1u) << "the hide's slide was killed";
    // Covers the new show and whatever was left of the hide, so a hide still running would have
    // ended by now and shown in the log, the node or the position.
    driver_.Advance(1.0);
    EXPECT_TRUE(menu.IsActive());
    EXPECT_TRUE(extra.IsActiveSelf());
    EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), glm::vec2(0.0f)) << "the stopped hide's tween was killed";
    const Lines log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "SlideMenu HideEnded"), 0);
    EXPECT_EQ(log.back(), "SlideMenu ShowEnded");

    manager_->HideMenu(menu, false);
    EXPECT_FALSE(extra.IsActiveSelf()) << "switched off at the end of a hide";
}

TEST_F(MenuTest, OffScreenPositionDependsOnTheShowKindOnly)
{
    struct Case
    {
        Menu::AnimType show;
        Menu::AnimType hide;
        glm::vec2 offScreen;
    };
    // In the first two rows just the show kind comes from the right, giving x 1080. In the third
    // just the hide kind does, and the position is still y -1920.
    const Case cases[] = {
        {Menu::AnimType::EaseOutFromRight, Menu::AnimType::EaseIn, {1080.0f, 0.0f}},
        {Menu::AnimType::EaseInFromRight, Menu::AnimType::Linear, {1080.0f, 0.0f}},
        {Menu::AnimType::EaseIn, Menu::AnimType::EaseOutFromRight, {0.0f, -1920.0f}},
        {Menu::AnimType::EaseOutBack, Menu::AnimType::EaseInBack, {0.0f, -1920.0f}},
    };
    Start();
    SlideMenu& menu = manager_->GetMenu<SlideMenu>();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Halbrook::UI::AnimationHelper::AnimTypeName(c.show));
        menu.SetShowAnimType(c.show);
        menu.SetHideAnimType(c.hide);
        EXPECT_EQ(menu.GetMenuOffScreenPosition(), c.offScreen);
        menu.Show(false);
        menu.Hide(false);
        EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), c.offScreen) << "an unanimated hide ends off-screen";
    }
}

TEST_F(MenuTest, InstantKindAnimatedEndsOneFrameLater)
{
    Start();
    MenuA& menu = manager_->GetMenu<MenuA>();
    // The Instant kind puts the menu in its final place inside the call, yet the animation counts
    // as playing until one frame has passed.
    menu.Show(true);
    EXPECT_TRUE(menu.IsPlayingAnimation());
    EXPECT_EQ(menu.LayoutRect().AnchoredPosition(), glm::vec2(0.0f));
    driver_.Step();
    EXPECT_FALSE(menu.IsPlayingAnimation());
    EXPECT_EQ(Take().back(), "MenuA ShowEnded");
}

TEST_F(MenuTest, CustomKindNeedsItsActionsAndOtherKindsRefuseThem)
{
    struct Custom : Menu
    {
    };
    Add<Custom>("Custom", "Main",
                [](Menu& menu)
                {
                    // Both kinds become Custom without any action being set, which is the state
                    // the first animated calls must refuse.
                    menu.SetShowAnimType(Menu::AnimType::Custom);
                    menu.SetHideAnimType(Menu::AnimType::Custom);
                });
    Halbrook::UI::UISettings more;
    more.GroupsNames() = {"Custom"};
    more.GroupsMenus() = {{{"Custom"}}};
    manager_->Initialize();
    manager_->InitMenus(more);
    manager_->LoadGroup("Custom");
    Custom& custom = manager_->GetMenu<Custom>();
    try
    {
        // The try block lets the exact message be compared; ADD_FAILURE is reached if the call
        // doesn't throw.
        custom.Show(true);
        ADD_FAILURE() << "showed without an action";
    }
    catch (const engine::InvalidArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "Cannot play show animation because it's not set");
    }
    EXPECT_FALSE(custom.IsActive()) << "a failing Show changes nothing";
    // Without animation no action is needed, so this show succeeds. The animated hide that follows
    // throws and has to leave the menu active.
    custom.Show(false);
    EXPECT_THROW(custom.Hide(true), engine::InvalidArgumentError);
    EXPECT_TRUE(custom.IsActive());

    int calls = 0;
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine frame,
    // so the action must outlive a routine started from it. This one jumps to the end position and
    // returns without yielding.
    custom.SetShowAction(
        [&calls](Menu& menu, glm::vec2, glm::vec2 end, float) -> engine::FrameRoutine
        {
            ++calls;
            menu.LayoutRect().SetAnchoredPosition(end);
            co_return;
        });
    custom.Show(true);
    EXPECT_EQ(calls, 1);

    manager_->LoadGroup("Screens");
    try
    {
        manager_->GetMenu<MenuA>().SetShowAction(Halbrook::UI::AnimationHelper::LinearAnimation);
        ADD_FAILURE() << "accepted an action for the Instant kind";
    }
    catch (const engine::InvalidOperationError& error)
    {
        EXPECT_STREQ(error.what(),
                     "Can't set a custom animaton with selected animation type. Change it to \"Custom\" mode first.");
    }
    EXPECT_THROW(Halbrook::UI::AnimationHelper::GetDefaultAnimation(Menu::AnimType::Custom),
                 engine::InvalidArgumentError);
}

TEST_F(MenuTest, EventsDisabledCallNoListenerAndKeepNoSet)
{
    struct Quiet : Menu
    {
    };
    // Events go off in the setup callback, early enough to silence the group's load as well:
    // nothing drains log_ before it is checked, so the check covers load, show and hide.
    Add<Quiet>("Quiet", "Main", [](Menu& menu) { menu.SetEventsEnabled(false); });
    Halbrook::UI::UISettings more;
    more.GroupsNames() = {"Quiet"};
    more.GroupsMenus() = {{{"Quiet"}}};
    manager_->Initialize();
    manager_->InitMenus(more);
    manager_->LoadGroup("Quiet");
    Quiet& quiet = manager_->ShowMenu<Quiet>(false);
    manager_->HideMenu(quiet, false);
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(quiet.Listeners().Empty());
}

TEST_F(MenuTest, SelectionComesBackAfterAnotherLayerTookFocus)
{
    struct Picker : Menu
    {
    };
    Add<Picker>("Picker", "Main",
                [](Menu& menu)
                {
                    // Two buttons tell a restored selection from a fresh one: Second is picked by
                    // hand later, First is what a new show selects.
                    engine::Node& first = menu.SceneObject().AddChild("First");
                    first.AddComponent<engine::Button>();
                    engine::Node& second = menu.SceneObject().AddChild("Second");
                    second.AddComponent<engine::Button>();
                    menu.SetFirstSelected(&first);
                });
    Halbrook::UI::UISettings more;
    more.GroupsNames() = {"Picker"};
    more.GroupsMenus() = {{{"Picker"}}};
    manager_->Initialize();
    manager_->InitMenus(more);
    manager_->LoadGroup("Picker");
    manager_->LoadGroup("Overlays");

    Picker& picker = manager_->ShowMenu<Picker>(false);
    ASSERT_NE(events_->CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(events_->CurrentSelectedGameObject()->Name(), "First");
    events_->SetSelectedGameObject(picker.SceneObject().FindChild("Second"));
    manager_->ShowMenu<FrontMenu>(false); // swallows focus
    EXPECT_FALSE(picker.HasFocus());
    // Losing focus to FrontMenu doesn't hide the picker, so its selection is remembered and comes
    // back as Second. Hiding the picker itself drops that memory.
    manager_->HideMenu<FrontMenu>(false);
    ASSERT_TRUE(picker.HasFocus());
    EXPECT_EQ(events_->CurrentSelectedGameObject()->Name(), "Second");

    manager_->HideMenu(picker, false);
    manager_->ShowMenu(picker, false);
    EXPECT_EQ(events_->CurrentSelectedGameObject()->Name(), "First") << "each new show starts from the first";
}

TEST(MultitypeSetTest, KeepsEachObjectOncePerTypeInOrderAndRefusesUnknownRemovals)
{
    struct Ear
    {
        virtual ~Ear() = default;
    };
    struct Eye
    {
    };
    Ear a, b;
    MultitypeSet set;
    EXPECT_THROW(set.ForEach<Ear>([](Ear&) {}), engine::MissingKeyError);
    set.AddRange<Eye>(std::vector<Eye*>{});
    EXPECT_TRUE(set.HasSet<Eye>()) << "an empty range still makes the set";
    // b goes in before a, so insertion order differs from declaration order. The third call
    // repeats b, which neither adds an entry nor moves the old one: the result is b, a.
    set.Add<Ear>(&b);
    set.Add<Ear>(&a);
    set.Add<Ear>(&b);
    std::vector<Ear*> seen;
    for (Ear* ear : set.ElementsOf<Ear>())
    {
        seen.push_back(ear);
    }
    EXPECT_EQ(seen, (std::vector<Ear*>{&b, &a}));
    set.Remove<Ear>(&b);
    try
    {
        set.Remove<Ear>(&b);
        ADD_FAILURE() << "removed twice";
    }
    catch (const engine::InvalidArgumentError& error)
    {
        EXPECT_STREQ(error.what(), "Trying to delete an unassigned listener.");
    }
    EXPECT_THROW(set.Remove<Ear>(nullptr), engine::InvalidArgumentError);
    set.Clear();
    // Clear drops the per-type sets themselves, so the error changes: an unknown object or null
    // gives InvalidArgumentError while the type has a set, and MissingKeyError once it has none.
    EXPECT_THROW(set.Remove<Ear>(&a), engine::MissingKeyError);
}
} // namespace
} // namespace MenuTests
