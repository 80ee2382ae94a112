// The scene component through which screens find, show and hide menus by type. It loads the settings asset
// "UISettings", builds the layers under its canvas and the menus of each group from their prefabs, keeps one
// stack per layer, gives focus to the top menus from the front-most layer back to the first that swallows focus,
// and closes the focused top menus on the back key.
//
//   manager.Initialize();                       // once
//   manager.LoadGroup("Popups");
//   auto& popup = manager.ShowMenu<RatePopup>(true);
//
// A menu prefab builds one root with the Menu component (and its layout rectangle), leaves that root switched
// off and sets the menu's layer and animation values.
#pragma once

#include "engine/core/component.h"
#include "framework/menus/menu_loader.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine
{
class AssetDatabase;
class Canvas;
class EventSystem;
class PrefabRegistry;
} // namespace engine

namespace Halbrook::UI
{
class Menu;
class UISettings;

class MenuManager : public engine::Component
{
public:
    struct Setup
    {
        engine::Canvas* canvas = nullptr;
        engine::EventSystem* eventSystem = nullptr;
        // Where "UISettings" is found.
        const engine::AssetDatabase* assets = nullptr;
        // The menus' templates by name.
        const engine::PrefabRegistry* prefabs = nullptr;
    };

    explicit MenuManager(Setup setup);
    ~MenuManager() override;

    engine::Canvas* Canvas() const { return m_canvas; }
    void SetCanvas(engine::Canvas* canvas) { m_canvas = canvas; }
    engine::EventSystem* EventSystem() const { return m_eventSystem; }
    void SetEventSystem(engine::EventSystem* eventSystem) { m_eventSystem = eventSystem; }
    MenuLoader& Loader() { return *m_menuLoader; }

    // InvalidOperationError "Menu manager is already initialized" the second time.
    void Initialize();
    // Every operation from here to InitMenus fails with InvalidOperationError "You must initialize Menu Manager
    // first" before Initialize.
    void LoadGroup(std::string_view groupName);
    void UnloadGroup(std::string_view groupName);
    template <class T> T& GetMenu()
    {
        CheckLoaded();
        return m_menuLoader->GetLoadedMenu<T>();
    }
    template <class T> T& ShowMenu(bool shouldPlayAnimation)
    {
        T& menu = GetMenu<T>();
        ShowMenu(menu, shouldPlayAnimation);
        return menu;
    }
    template <class T> void HideMenu(bool shouldPlayAnimation) { HideMenu(GetMenu<T>(), shouldPlayAnimation); }
    void HideAll(bool shouldPlayAnimation);
    // The entry second from the top of the layer's stack.
    Menu* GetPreviousMenu(std::string_view layerName);
    // Loads more settings: their layers and groups join those already present.
    void InitMenus(const UISettings& settings);
    // Every focused top menu with go-back enabled handles go-back, front-most layer first.
    void GoBack();

    // Shows the menu as the top of its layer, hiding the menu that was on top.
    void ShowMenu(Menu& newMenu, bool shouldPlayAnimation);
    // Hides the menu and takes it off its stack; when it was the top, the menu below it is shown again.
    void HideMenu(Menu& currentMenu, bool shouldPlayAnimation);
    void UpdateFocus();
    bool IsPlayingAnimation();

protected:
    // Escape or the "Cancel" button pressed this frame: GoBack.
    void Update() override;

private:
    void CheckLoaded() const;
    void InitMenuLoader();
    void NotifyFocusChange(Menu& menu, bool shouldEnableFocus);
    void OnLoadMenuCallback(Menu& menu);

    engine::Canvas* m_canvas;
    engine::EventSystem* m_eventSystem;
    const engine::AssetDatabase* m_assets;
    std::unique_ptr<MenuLoader> m_menuLoader;
};
} // namespace Halbrook::UI
