/*
 * Turns requests to show, hide and go back into changes to the loader's layer stacks, and derives
 * focus from the tops of those stacks. Initialize has to run first, since calls guarded by
 * CheckLoaded throw until the loader has settings. ShowMenu and HideMenu then edit a stack and
 * switch menus on or off, UpdateFocus hands focus to the resulting tops, and Update passes the
 * back key to GoBack, which acts only on menus holding that focus.
 */
#include "framework/menus/menu_manager.h"

#include "engine/assets/asset_database.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/input/input.h"
#include "framework/menus/menu.h"
#include "framework/menus/ui_settings.h"

#include <algorithm>

namespace Halbrook::UI
{
MenuManager::MenuManager(Setup setup)
    : m_canvas(setup.canvas), m_eventSystem(setup.eventSystem), m_assets(setup.assets),
      m_menuLoader(std::make_unique<MenuLoader>(setup.prefabs))
{
}

MenuManager::~MenuManager() = default;

void MenuManager::CheckLoaded() const
{
    if (!m_menuLoader->IsLoaded())
    {
        throw engine::InvalidOperationError("You must initialize Menu Manager first");
    }
}

void MenuManager::Initialize()
{
    if (m_menuLoader->IsLoaded())
    {
        throw engine::InvalidOperationError("Menu manager is already initialized");
    }
    InitMenuLoader();
}

void MenuManager::InitMenuLoader()
{
    // Without an asset database the settings are null, which Load answers with its own
    // MissingArgumentError. A missing canvas is reported first, because the call below
    // dereferences it.
    const UISettings* settings = m_assets != nullptr ? m_assets->Find<UISettings>(UISettings::AssetName) : nullptr;
    if (m_canvas == nullptr)
    {
        throw engine::MissingArgumentError("the menu manager needs a canvas");
    }
    m_menuLoader->Load(settings, *m_canvas, [this](Menu& menu) { OnLoadMenuCallback(menu); });
}

void MenuManager::OnLoadMenuCallback(Menu& menu) { menu.OnLoadMenu(*this); }

void MenuManager::LoadGroup(std::string_view groupName)
{
    CheckLoaded();
    m_menuLoader->LoadGroup(groupName, [this](Menu& menu) { OnLoadMenuCallback(menu); });
}

void MenuManager::UnloadGroup(std::string_view groupName)
{
    CheckLoaded();
    m_menuLoader->UnloadGroup(groupName);
}

void MenuManager::InitMenus(const UISettings& settings)
{
    CheckLoaded();
    m_menuLoader->Load(&settings, *m_canvas, [this](Menu& menu) { OnLoadMenuCallback(menu); });
}

Menu* MenuManager::GetPreviousMenu(std::string_view layerName)
{
    CheckLoaded();
    return m_menuLoader->GetNextActiveMenuInLayer(layerName);
}

// With stack [A, B] and new menu C, B is hidden but not taken off here, then C goes on top and is
// shown. A menu both active and listed keeps its place, and only Show runs.
void MenuManager::ShowMenu(Menu& newMenu, bool shouldPlayAnimation)
{
    const std::vector<Menu*>& stack = m_menuLoader->GetLayer(newMenu.Layer()).openedMenus;
    const bool listed = std::find(stack.begin(), stack.end(), &newMenu) != stack.end();
    // A menu still switched on while it hides has already left its stack: it goes back on top, or it would end
    // shown without ever getting focus.
    if (!newMenu.IsActive() || !listed)
    {
        // Read before the stack changes, or newMenu itself would come back as the top and the menu
        // it covers would stay shown.
        Menu* top = m_menuLoader->GetTopActiveMenuInLayer(newMenu.Layer());
        if (top != nullptr && top != &newMenu)
        {
            top->Hide(shouldPlayAnimation);
        }
        m_menuLoader->SetTopActiveMenuInLayer(newMenu.Layer(), newMenu);
    }
    newMenu.Show(shouldPlayAnimation);
}

// With stack [A, B, C], hiding C shows B again, while hiding B only takes it off, as C is still on
// top. An inactive menu is left alone, along with any stack entry it has.
void MenuManager::HideMenu(Menu& currentMenu, bool shouldPlayAnimation)
{
    if (!currentMenu.IsActive())
    {
        return;
    }
    // The position and the neighbour are worked out before the menu leaves the stack, because the
    // removal changes this vector and the iterator cannot be relied on afterwards.
    std::vector<Menu*>& stack = m_menuLoader->GetLayer(currentMenu.Layer()).openedMenus;
    auto it = std::find(stack.begin(), stack.end(), &currentMenu);
    const bool wasTop = it != stack.end() && std::next(it) == stack.end();
    // The menu to show again is the one directly below the hidden menu, not whatever sits second from the top.
    Menu* below = it != stack.end() && it != stack.begin() ? *std::prev(it) : nullptr;
    currentMenu.Hide(shouldPlayAnimation);
    m_menuLoader->SetInactiveMenuInLayer(currentMenu.Layer(), currentMenu);
    if (wasTop && below != nullptr)
    {
        m_menuLoader->SetTopActiveMenuInLayer(below->Layer(), *below);
        below->Show(shouldPlayAnimation);
    }
}

// Unlike HideMenu, this shows no menu again. Inactive menus are taken off too, since covered ones
// remain listed after ShowMenu.
void MenuManager::HideAll(bool shouldPlayAnimation)
{
    CheckLoaded();
    for (Menu* menu : m_menuLoader->GetLoadedMenus())
    {
        if (menu->IsActive())
        {
            menu->Hide(shouldPlayAnimation);
        }
        m_menuLoader->SetInactiveMenuInLayer(menu->Layer(), *menu);
    }
}

void MenuManager::UpdateFocus()
{
    // A running animation on any top menu takes focus from all of them.
    bool allowed = !IsPlayingAnimation();
    for (Menu* menu : m_menuLoader->GetTopActiveMenus())
    {
        // Notified before the flag is narrowed, so a menu that swallows focus still gets it. With
        // tops A, B, C from the front and B swallowing, A and B have focus and C loses it.
        NotifyFocusChange(*menu, allowed);
        allowed = allowed && !menu->ShouldSwallowFocus();
    }
}

void MenuManager::NotifyFocusChange(Menu& menu, bool shouldEnableFocus)
{
    if (menu.HasFocus() == shouldEnableFocus)
    {
        return;
    }
    if (shouldEnableFocus)
    {
        menu.OnFocusedMenu();
    }
    else
    {
        menu.OnUnfocusedMenu();
    }
}

bool MenuManager::IsPlayingAnimation()
{
    const std::vector<Menu*> tops = m_menuLoader->GetTopActiveMenus();
    // Only stack tops count, so a menu still animating after it left its stack does not hold focus
    // back.
    return std::any_of(tops.begin(), tops.end(), [](const Menu* menu) { return menu->IsPlayingAnimation(); });
}

void MenuManager::GoBack()
{
    CheckLoaded();
    // Each layer's top is read only when the walk reaches it: a handler that changes a stack affects the layers
    // not yet visited.
    const std::vector<Layer>& layers = m_menuLoader->Layers();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        const std::vector<Menu*>& stack = layers[i].openedMenus;
        if (stack.empty() || !stack.back()->IsActive())
        {
            continue;
        }
        Menu& menu = *stack.back();
        if (menu.IsGoBackEnabled() && menu.HasFocus())
        {
            menu.HandleGoBack();
        }
    }
}

void MenuManager::Update()
{
    engine::Engine* engine = GetEngine();
    engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    // Escape and "Cancel" in the same frame still go back only once.
    if (input != nullptr && (input->GetKeyDown(engine::Key::Escape) || input->GetButtonDown("Cancel")))
    {
        GoBack();
    }
}
} // namespace Halbrook::UI
