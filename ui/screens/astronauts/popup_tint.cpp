/*
 * Shows the shared tint menu at the sibling index worked out for a popup's layer, or hides it;
 * both calls do nothing unless that menu is loaded, which is checked before GetMenu is reached.
 */
#include "ui/screens/astronauts/popup_tint.h"

#include "framework/menus/menu.h"
#include "framework/menus/menu_manager.h"
#include "ui/shell/tint_menu.h"

#include <typeinfo>

namespace Dravik::UI::PopupTint
{
void ShowBehind(Halbrook::UI::MenuManager& manager, const Halbrook::UI::Menu& popup)
{
    if (manager.Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        manager.GetMenu<Menus::TintMenu>().Show(Menus::TintMenu::LayerSiblingIndex(manager, popup.Layer()));
    }
}

void Hide(Halbrook::UI::MenuManager& manager)
{
    if (manager.Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        manager.GetMenu<Menus::TintMenu>().Hide();
    }
}
} // namespace Dravik::UI::PopupTint
