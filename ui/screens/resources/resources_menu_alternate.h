// The two-column resources screen: cards with their own sell-all and stop buttons; reopens with nothing selected.
#pragma once

#include "ui/screens/resources/resources_menu.h"

namespace Dravik::UI::Menus
{
class ResourcesMenuAlternate : public ResourcesMenu
{
protected:
    void OnDisable() override
    {
        _selectedItem = nullptr;
        ResourcesMenu::OnDisable();
    }
};
} // namespace Dravik::UI::Menus
