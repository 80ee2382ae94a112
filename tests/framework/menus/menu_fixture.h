// A canvas with three layers (Back, Main, Front) and small menus whose listener calls are written to one log.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "framework/menus/i_on_menu_focused.h"
#include "framework/menus/i_on_menu_hide_ended.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/i_on_menu_show_ended.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/i_on_menu_unfocused.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_assets.h"
#include "framework/menus/menu_manager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace MenuTests
{
using Halbrook::UI::Menu;
using Halbrook::UI::MenuManager;

// This menu and the ones below are empty because only their types matter: the manager looks menus
// up by type and allows one menu per type, so each one needs its own.
struct MenuA : Menu
{
};
struct MenuB : Menu
{
};
struct MenuC : Menu
{
};
struct FrontMenu : Menu
{
};
struct BackMenu : Menu
{
};
struct SlideMenu : Menu
{
};

// Writes "<menu> <event>" for each listener call.
class Recorder : public engine::Component,
                 public Halbrook::UI::IOnMenuLoaded,
                 public Halbrook::UI::IOnMenuShowStarted,
                 public Halbrook::UI::IOnMenuShowEnded,
                 public Halbrook::UI::IOnMenuHideStarted,
                 public Halbrook::UI::IOnMenuHideEnded,
                 public Halbrook::UI::IOnMenuFocused,
                 public Halbrook::UI::IOnMenuUnfocused
{
public:
    // Holds the log by reference, so the recorders of different menus write into one list and the
    // order of calls between menus is kept. The name is a copy.
    Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
    void OnMenuLoaded() override { Write("Loaded"); }
    void OnMenuShowStarted() override { Write("ShowStarted"); }
    void OnMenuShowEnded() override { Write("ShowEnded"); }
    void OnMenuHideStarted() override { Write("HideStarted"); }
    void OnMenuHideEnded() override { Write("HideEnded"); }
    void OnMenuFocused() override { Write("Focused"); }
    void OnMenuUnfocused() override { Write("Unfocused"); }

private:
    void Write(const char* what) { _log.push_back(_name + " " + what); }
    std::string _name;
    std::vector<std::string>& _log;
};

class MenuFixture : public ::testing::Test
{
protected:
    // The order matters. The asset types are registered before the database loads, and the canvas
    // and event system exist before the manager receives their pointers. The manager is only
    // constructed here. Initializing it is left to the tests, so that they can also check calls
    // made too early.
    MenuFixture()
    {
        assets_.SetRoot(OREBIT_SOURCE_DIR "/tests/framework/menus/data");
        Halbrook::UI::MenuAssets::Register(assets_);
        assets_.Load();
        Add<MenuA>("MenuA", "Main");
        Add<MenuB>("MenuB", "Main");
        Add<MenuC>("MenuC", "Main");
        Add<FrontMenu>("FrontMenu", "Front", [](Menu& menu) { menu.SetShouldSwallowFocus(true); });
        Add<BackMenu>("BackMenu", "Back");
        // Carries its own animation settings: half a second each way. Tests that wait for a slide
        // to end must advance the clock further than that.
        Add<SlideMenu>("SlideMenu", "Main",
                       [](Menu& menu)
                       {
                           menu.SetShowAnimType(Menu::AnimType::Linear);
                           menu.SetHideAnimType(Menu::AnimType::Linear);
                           menu.SetAnimationDuration(0.5f);
                       });

        engine::Scene& scene = driver_.Boot([](engine::Scene&) {});
        engine::Node& canvasNode = scene.CreateNode("Canvas");
        canvas_ = &canvasNode.AddComponent<engine::Canvas>();
        // A fixed size makes positions predictable. A hidden menu, for instance, sits 1,920 units
        // below its place.
        canvas_->SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
        canvasNode.AddChild("Overlay"); // drawn over every layer
        events_ = &scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
        manager_ = &scene.CreateNode("Menus").AddComponent<MenuManager>(
            MenuManager::Setup{canvas_, events_, &assets_, &prefabs_});
    }

    // Registers a recipe for a menu prefab and builds nothing yet. The optional callback changes
    // the finished menu, and the default does nothing.
    template <class T, class Configure = void (*)(Menu&)>
    void Add(
        const std::string& name, const std::string& layer, Configure configure = [](Menu&) {})
    {
        // Name, layer and callback are captured by value because the recipe runs when a group is
        // loaded, long after the arguments of this call are gone. The fixture itself is captured
        // for its log.
        prefabs_.Register(name,
                          [this, name, layer, configure](engine::Node& parent)
                          {
                              engine::Node& root = parent.AddChild(name);
                              // Switched off before the components are added, so the menu isn't
                              // active while it is still being put together.
                              root.SetActive(false);
                              engine::RequireRect(root).Stretch();
                              T& menu = root.AddComponent<T>();
                              menu.SetLayer(layer);
                              configure(menu);
                              // Uses the prefab name, so log lines read "MenuA ShowStarted" and
                              // not the longer type name that the node carries once loaded.
                              root.AddComponent<Recorder>(name, log_);
                              engine::Node& button = root.AddChild("Button");
                              engine::RequireRect(button);
                              return &root;
                          });
    }

    // Must be called once, before menus are shown or looked up in the tests. The manager has to be
    // initialized before groups can load.
    void Start()
    {
        manager_->Initialize();
        manager_->LoadGroup("Screens");
        manager_->LoadGroup("Overlays");
        // Drops the lines written while loading, so a test sees only what its own actions caused.
        log_.clear();
    }

    // "A,B": the layer's stack, bottom first, by prefab name.
    std::string Stack(const std::string& layer)
    {
        std::string text;
        for (Menu* menu : manager_->Loader().GetLayer(layer).openedMenus)
        {
            text += (text.empty() ? "" : ",") + Short(*menu);
        }
        return text;
    }
    // Menus switched on and menus with focus, by prefab name, in load order.
    std::string Where(bool (*test)(const Menu&))
    {
        std::string text;
        // The fixed list sets the order of the result. Menus that a test adds itself don't appear
        // in it, and menus that aren't loaded are skipped.
        for (const char* name : {"MenuA", "MenuB", "MenuC", "FrontMenu", "BackMenu", "SlideMenu"})
        {
            Menu* menu = Find(name);
            if (menu != nullptr && test(*menu))
            {
                text += (text.empty() ? "" : ",") + std::string(name);
            }
        }
        return text;
    }
    std::string Active()
    {
        return Where([](const Menu& m) { return m.IsActive(); });
    }
    std::string Focused()
    {
        return Where([](const Menu& m) { return m.HasFocus(); });
    }
    // Searches the loaded menus one by one and returns null when none has that name, so callers
    // that dereference the result need the group loaded first.
    Menu* Find(const std::string& name)
    {
        for (Menu* menu : manager_->Loader().GetLoadedMenus())
        {
            if (Short(*menu) == name)
            {
                return menu;
            }
        }
        return nullptr;
    }
    static std::string Short(const Menu& menu)
    {
        const std::string& full = menu.SceneObject().Name();
        // "MenuTests.MenuA" becomes "MenuA". Without a dot, rfind returns npos, adding 1 wraps to
        // 0, and the whole name is kept.
        return full.substr(full.rfind('.') + 1);
    }

    engine::testing::Driver driver_;
    engine::AssetDatabase assets_;
    engine::PrefabRegistry prefabs_;
    // These three point to components owned by scene nodes, so the fixture never deletes them.
    engine::Canvas* canvas_ = nullptr;
    engine::EventSystem* events_ = nullptr;
    MenuManager* manager_ = nullptr;
    std::vector<std::string> log_;
};
} // namespace MenuTests
