/*
 * Turns requests from the research rules into menu calls. Each method first looks for the screen
 * it needs and does nothing when that screen is not available, so callers need not check.
 */
#include "ui/screens/research/research_screens.h"

#include "framework/menus/menu_manager.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/research/planetary_popup.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/research/research_popup.h"
#include "ui/shell/menu_service.h"

namespace Dravik::UI
{
// The research popup is hidden first so the two do not overlap, and the node is set before the
// confirmation opens.
void ResearchScreens::ShowPlanetaryPopup(Data::Research::Planetary& node)
{
    if (auto* popup = ProductionUi::LoadedMenu<Popups::ResearchPopup>(&_manager); popup != nullptr && popup->IsActive())
    {
        _manager.HideMenu(*popup, true);
    }
    if (auto* planetary = ProductionUi::LoadedMenu<Popups::PlanetaryPopup>(&_manager))
    {
        planetary->SetPlanetaryResearch(&node);
        _manager.ShowMenu(*planetary, true);
    }
}

void ResearchScreens::RePopulateSlots()
{
    if (auto* production = ProductionUi::LoadedMenu<Menus::ProductionMenu>(&_manager))
    {
        production->RePopulateSlots();
    }
}

void ResearchScreens::CloseOpenMenus()
{
    auto* service = dynamic_cast<MenuService*>(&_manager);
    if (service == nullptr || service->CurrentMenu() == nullptr)
    {
        return;
    }
    Halbrook::UI::Menu* current = service->CurrentMenu();
    const std::string name = Halbrook::UI::MenuLoader::FullName(typeid(*current));
    // The research screen is matched by type, the other by text in its full class name. A
    // different current menu stays open.
    if (dynamic_cast<Menus::ResearchMenu*>(current) != nullptr || name.find("BuildingMenu") != std::string::npos)
    {
        service->ToggleMenu(*current);
    }
}
} // namespace Dravik::UI
