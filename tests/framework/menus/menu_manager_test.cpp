/*
 * Drives the menu manager through a real scene and checks which menus are listed, switched on and
 * focused after each action. The tests build on the fixture's canvas and prefabs. Some start with
 * all groups loaded, while others initialize the manager by hand to reach its early and failing
 * states. Each layer keeps its own stack of opened menus, and focus is decided across layers and
 * withheld during animations. Settings errors are checked directly on a loader, and the last test
 * closes a menu by tapping a button.
 */
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_image.h"
#include "framework/menus/menu_loader.h"
#include "framework/menus/ui_settings.h"
#include "menu_fixture.h"

#include <functional>

namespace MenuTests
{
namespace
{
// Adds nothing to the fixture. It gives these tests their own suite name.
class MenuManagerTest : public MenuFixture
{
};

TEST_F(MenuManagerTest, LayersFollowTheSettingsOrderAndMenusAreNamedByType)
{
    Start();
    engine::Node& canvas = canvas_->GetNode();
    ASSERT_GE(canvas.ChildCount(), 4u);
    // Canvas children are listed back to front, since later siblings draw on top. The loader keeps
    // its layers in the opposite order, front-most first, as checked further down.
    EXPECT_EQ(canvas.Child(0).Name(), "Back");
    EXPECT_EQ(canvas.Child(1).Name(), "Main");
    EXPECT_EQ(canvas.Child(2).Name(), "Front");
    EXPECT_EQ(canvas.Child(3).Name(), "Overlay") << "children the canvas had draw over every layer";
    const auto& layers = manager_->Loader().Layers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].name, "Front") << "front-most first";
    EXPECT_EQ(layers[2].name, "Back");

    EXPECT_NE(driver_.Find("Canvas/Main/MenuTests.MenuA"), nullptr);
    EXPECT_FALSE(manager_->GetMenu<MenuA>().IsActive()) << "a loaded menu starts hidden";
    // A hidden menu is parked one screen height below, which is 1,920 with the fixture's screen
    // size.
    EXPECT_EQ(manager_->GetMenu<MenuA>().LayoutRect().AnchoredPosition(), glm::vec2(0.0f, -1920.0f));

    manager_->ShowMenu<BackMenu>(false);
    manager_->ShowMenu<MenuA>(false);
    manager_->ShowMenu<FrontMenu>(false);
    // One menu per layer is expected, in the loader's front-to-back order, although the menus were
    // shown back to front.
    std::vector<Menu*> tops = manager_->Loader().GetTopActiveMenus();
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_EQ(Short(*tops[0]), "FrontMenu");
    EXPECT_EQ(Short(*tops[2]), "BackMenu");
}

// One session of stack and focus changes on the Main layer (and Front, whose menu swallows focus). Each step
// runs its action and then checks the Main stack, the switched-on menus and the focused ones.
TEST_F(MenuManagerTest, StackAndFocusFollowEveryShowHideAndGoBack)
{
    Start();
    // Builds an action without running it. The menu is looked up when the step runs and is
    // dereferenced unchecked, so the name has to belong to a loaded menu.
    auto show = [this](const char* name, bool animate = false)
    { return [this, name, animate] { manager_->ShowMenu(*Find(name), animate); }; };
    auto hide = [this](const char* name, bool animate = false)
    { return [this, name, animate] { manager_->HideMenu(*Find(name), animate); }; };
    auto advance = [this](double seconds) { return [this, seconds] { driver_.Advance(seconds); }; };
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* stack;
        const char* active;
        const char* focused;
    };
    // The rows form one continuous session, so each starts from the state the row before left
    // behind, and they can't be reordered or removed singly. A menu leaves the stack as soon as
    // its hide begins but stays switched on until the hide ends. That is why FrontMenu is still
    // active right after go-back, and why nobody has focus until the clock advances. The 0.6 s
    // wait is just longer than the slide's 0.5 s.
    const Step steps[] = {
        {"show A", show("MenuA"), "MenuA", "MenuA", "MenuA"},
        {"show B over A hides A, keeps it listed", show("MenuB"), "MenuA,MenuB", "MenuB", "MenuB"},
        {"hide B shows A again", hide("MenuB"), "MenuA", "MenuA", "MenuA"},
        {"show B, C",
         [&]
         {
             // The second pair of parentheses runs the action at once, so both menus are shown
             // within this single step.
             show("MenuB")();
             show("MenuC")();
         },
         "MenuA,MenuB,MenuC", "MenuC", "MenuC"},
        {"show A while off cuts the stack back to A", show("MenuA"), "MenuA", "MenuA", "MenuA"},
        {"show A again leaves the stack alone", show("MenuA"), "MenuA", "MenuA", "MenuA"},
        {"a back layer keeps focus under a plain front", show("BackMenu"), "MenuA", "MenuA,BackMenu", "MenuA,BackMenu"},
        {"a front menu that swallows focus", show("FrontMenu"), "MenuA", "MenuA,FrontMenu,BackMenu", "FrontMenu"},
        {"go-back closes only the focused front menu", [this] { manager_->GoBack(); }, "MenuA",
         "MenuA,FrontMenu,BackMenu", ""},
        {"its slide ends and focus returns", advance(0.1), "MenuA", "MenuA,BackMenu", "MenuA,BackMenu"},
        // A's own hide is the instant kind: it stays on for the frame its hide takes.
        {"animated show: nobody has focus while it slides", show("SlideMenu", true), "MenuA,SlideMenu",
         "MenuA,BackMenu,SlideMenu", ""},
        {"hide during its show: below is shown again", hide("SlideMenu", true), "MenuA", "MenuA,BackMenu,SlideMenu",
         ""},
        {"show again during its own hide: back on top, with focus at the end", show("SlideMenu", true),
         "MenuA,SlideMenu", "MenuA,BackMenu,SlideMenu", ""},
        {"slide ends", advance(0.6), "MenuA,SlideMenu", "BackMenu,SlideMenu", "BackMenu,SlideMenu"},
        {"hide all", [this] { manager_->HideAll(false); }, "", "", ""},
        {"hiding a hidden menu does nothing", hide("MenuA"), "", "", ""},
    };
    // A mismatch doesn't stop the loop, so one wrong transition can make later rows fail too. The
    // first failing row is the one to look at.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Stack("Main"), step.stack);
        EXPECT_EQ(Active(), step.active);
        EXPECT_EQ(Focused(), step.focused);
    }
}

TEST_F(MenuManagerTest, HidingAMenuBelowTheTopShowsNothingElse)
{
    Start();
    manager_->ShowMenu<MenuA>(false);
    manager_->ShowMenu<MenuB>(false);
    Menu& slide = manager_->ShowMenu<SlideMenu>(false);
    // B is below the top and switched off by now; A below it must not come back while the slide menu is on top.
    MenuA& a = manager_->GetMenu<MenuA>();
    a.Show(false); // switched on behind the manager's back, still listed below the top
    // Only hiding the top menu may bring back the one beneath it. A is at the bottom here, so it
    // just leaves the list and MenuB has to stay off.
    manager_->HideMenu(a, false);
    EXPECT_EQ(Stack("Main"), "MenuB,SlideMenu");
    EXPECT_TRUE(slide.IsActive());
    EXPECT_FALSE(manager_->GetMenu<MenuB>().IsActive());
}

TEST_F(MenuManagerTest, EscapeOrCancelClosesTheFocusedMenuUnlessGoBackIsOff)
{
    Start();
    engine::testing::EnsureUi(driver_);
    manager_->ShowMenu<MenuA>(false);
    manager_->ShowMenu<MenuB>(false);
    // The key press is only queued. Frames have to run before it reaches the manager and closes
    // MenuB.
    driver_.GetEngine().Require<engine::Input>().Queue(engine::RawInputEvent::KeyDown(engine::Key::Escape));
    driver_.Step(2);
    EXPECT_EQ(Stack("Main"), "MenuA");

    // With go-back off, the call isn't an error. It returns and leaves the menu open and listed.
    manager_->GetMenu<MenuA>().SetGoBackEnabled(false);
    manager_->GoBack();
    EXPECT_EQ(Stack("Main"), "MenuA");
    EXPECT_TRUE(manager_->GetMenu<MenuA>().IsActive());
}

TEST_F(MenuManagerTest, MisuseFailsWithItsOwnMessage)
{
    // Turns the outcome of a call into text. A call that doesn't throw yields "no error", so a
    // missing exception shows up as a plain mismatch.
    auto message = [](const std::function<void()>& call) -> std::string
    {
        try
        {
            call();
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        return "no error";
    };
    const std::string notReady = "You must initialize Menu Manager first";
    // The fixture has constructed the manager but not initialized it, and every call in this block
    // must be refused for that reason before its arguments are looked at.
    EXPECT_EQ(message([this] { manager_->LoadGroup("Screens"); }), notReady);
    EXPECT_EQ(message([this] { manager_->UnloadGroup("Screens"); }), notReady);
    EXPECT_EQ(message([this] { manager_->GetMenu<MenuA>(); }), notReady);
    EXPECT_EQ(message([this] { manager_->ShowMenu<MenuA>(false); }), notReady);
    EXPECT_EQ(message([this] { manager_->HideMenu<MenuA>(false); }), notReady);
    EXPECT_EQ(message([this] { manager_->HideAll(false); }), notReady);
    EXPECT_EQ(message([this] { manager_->GetPreviousMenu("Main"); }), notReady);
    EXPECT_EQ(message([this] { manager_->GoBack(); }), notReady);
    EXPECT_EQ(message([this] { manager_->InitMenus(Halbrook::UI::UISettings()); }), notReady);

    // From here each message depends on the state reached so far. Unloading "Screens" must fail
    // before it is loaded, and loading it must fail only the second time.
    manager_->Initialize();
    EXPECT_EQ(message([this] { manager_->Initialize(); }), "Menu manager is already initialized");
    EXPECT_EQ(message([this] { manager_->GetMenu<MenuA>(); }), "Menu MenuTests.MenuA is not loaded.");
    EXPECT_EQ(message([this] { manager_->LoadGroup("Nope"); }), "Nope group doesn't exist.");
    EXPECT_EQ(message([this] { manager_->UnloadGroup("Screens"); }), "Screens group is not opened.");
    manager_->LoadGroup("Screens");
    EXPECT_EQ(message([this] { manager_->LoadGroup("Screens"); }), "Screens group is already opened.");
    EXPECT_EQ(message([this] { manager_->Loader().GetLayer("Nope"); }), "Layer \"Nope\" does not exist.");
}

TEST_F(MenuManagerTest, BadSettingsFailAtLoad)
{
    using Halbrook::UI::UISettings;
    struct Case
    {
        const char* what;
        std::vector<std::string> layers;
        std::vector<std::string> groups;
        // Runs parallel to the groups: the list at an index holds the prefab names of the group at
        // the same index.
        std::vector<std::vector<std::string>> menus;
        const char* message;
    };
    const Case cases[] = {
        {"empty layer", {"Main", ""}, {}, {}, "Layer name cannot be an empty string"},
        {"twice a layer",
         {"Main", "X", "Main"},
         {},
         {},
         "You have more than a layer called (Main). Layer names must "
         "be unique."},
        {"empty group", {"Main"}, {""}, {{}}, "Group name cannot be an empty string"},
        {"one type in two groups",
         {"Main"},
         {"G1", "G2"},
         {{"MenuA"}, {"MenuB", "MenuA"}},
         "You have two menus of type MenuTests.MenuA. Only one type of menu is allowed."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        UISettings settings;
        settings.LayerNames() = c.layers;
        settings.GroupsNames() = c.groups;
        for (const auto& list : c.menus)
        {
            // The extra braces wrap the list of names into the entry type that the settings keep
            // for a group.
            settings.GroupsMenus().push_back({list});
        }
        // A new loader for each case, so layers or menus accepted before the error can't affect
        // the next one.
        Halbrook::UI::MenuLoader loader(&prefabs_);
        try
        {
            loader.Load(&settings, *canvas_, {});
            // Reached only if the bad settings were taken without an exception.
            ADD_FAILURE() << "accepted";
        }
        catch (const std::exception& error)
        {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    Halbrook::UI::MenuLoader loader(&prefabs_);
    // Missing settings are reported with the engine's own error type and not with a message about
    // their content.
    EXPECT_THROW(loader.Load(nullptr, *canvas_, {}), engine::MissingArgumentError);
}

TEST_F(MenuManagerTest, GroupThatFailedHalfwayLoadsLaterAndInitMenusKeepsEarlierGroups)
{
    struct Lost : Menu
    {
    };
    Add<Lost>("Lost", "Extra"); // its layer comes only with the second settings
    Halbrook::UI::UISettings more;
    more.LayerNames() = {"Extra"};
    more.GroupsNames() = {"Late"};
    more.GroupsMenus() = {{{"Lost"}}};
    // Has to come before the InitMenus calls below, which refuse to run on a manager that isn't
    // initialized.
    manager_->Initialize();

    Halbrook::UI::UISettings broken;
    // Names no layers of its own, so "Main" has to come from the settings loaded first.
    broken.GroupsNames() = {"Mixed"};
    struct Fine : Menu
    {
    };
    struct Stray : Menu
    {
    };
    Add<Fine>("Fine", "Main");
    Add<Stray>("Stray", "Nowhere");
    // The order is what makes the load fail halfway: Fine has a valid layer and is built first,
    // then Stray asks for a layer that doesn't exist.
    broken.GroupsMenus() = {{{"Fine", "Stray"}}};
    // Accepted without an error, since the layer of a menu isn't checked until its group is
    // loaded.
    manager_->InitMenus(broken);
    EXPECT_THROW(manager_->LoadGroup("Mixed"), engine::OutOfRangeError);
    EXPECT_FALSE(manager_->Loader().IsMenuLoaded(typeid(Fine))) << "the half-loaded group was taken back";

    manager_->InitMenus(more);
    manager_->LoadGroup("Screens"); // a group of the first settings still loads after more settings came in
    manager_->LoadGroup("Late");
    EXPECT_TRUE(manager_->Loader().IsMenuLoaded(typeid(Lost)));
    // The failed attempt must not leave the group marked as opened or Fine registered. Otherwise
    // this second try would fail in a different way or find a leftover menu.
    EXPECT_THROW(manager_->LoadGroup("Mixed"), engine::OutOfRangeError) << "fails again the same way";
    EXPECT_FALSE(manager_->Loader().IsMenuLoaded(typeid(Fine)));
}

TEST_F(MenuManagerTest, UnloadedGroupHidesUnstacksAndCanLoadAgain)
{
    Start();
    manager_->ShowMenu<MenuA>(false);
    manager_->UnloadGroup("Screens");
    // The node is looked up only after a frame has run, which gives the scene time to remove it.
    driver_.Step();
    EXPECT_EQ(Stack("Main"), "");
    EXPECT_EQ(driver_.Find("Canvas/Main/MenuTests.MenuA"), nullptr);
    // Unloading a group with a shown menu has to finish that menu's hide, so its listeners still
    // get the closing call although no test code hid it.
    EXPECT_NE(std::find(log_.begin(), log_.end(), "MenuA HideEnded"), log_.end());
    manager_->LoadGroup("Screens");
    EXPECT_FALSE(manager_->GetMenu<MenuA>().IsActive());
}
} // namespace
} // namespace MenuTests

namespace MenuTests
{
namespace
{
TEST_F(MenuManagerTest, TappingAMenusCloseButtonShowsTheMenuBelowAgain)
{
    struct Popup : Menu
    {
    };
    // The callback runs while the prefab is being built. Capturing the menu by reference works
    // because the button is a child of that menu's node and isn't used without it.
    Add<Popup>("Popup", "Main",
               [this](Menu& menu)
               {
                   engine::Node& close = menu.SceneObject().AddChild("Close");
                   engine::RequireRect(close).SetSizeDelta({200.0f, 200.0f});
                   close.AddComponent<engine::UiImage>();
                   close.AddComponent<engine::Button>().OnClick().AddListener([this, &menu]
                                                                              { manager_->HideMenu(menu, false); });
               });
    Halbrook::UI::UISettings more;
    more.GroupsNames() = {"Popups"};
    more.GroupsMenus() = {{{"Popup"}}};
    engine::testing::EnsureUi(driver_);
    manager_->Initialize();
    // Adds the popup group to what the manager already knows. "Screens" from the first settings
    // must still load afterwards, and the popup uses the existing "Main" layer.
    manager_->InitMenus(more);
    manager_->LoadGroup("Screens");
    manager_->LoadGroup("Popups");
    manager_->ShowMenu<MenuA>(false);
    manager_->ShowMenu<Popup>(false);
    driver_.Step();

    // The path is built from the type because Popup is local to this test, and the name of such a
    // type isn't one to write out by hand.
    engine::Node& close = driver_.Get("Canvas/Main/" + Halbrook::UI::MenuLoader::FullName(typeid(Popup)) + "/Close");
    // Goes through the simulated pointer and not the click event, so the button must really be hit
    // on screen before the popup closes.
    engine::testing::Tap(driver_, close);
    EXPECT_FALSE(manager_->GetMenu<Popup>().IsActive());
    EXPECT_EQ(Stack("Main"), "MenuA");
    EXPECT_TRUE(manager_->GetMenu<MenuA>().HasFocus());
}
} // namespace
} // namespace MenuTests
