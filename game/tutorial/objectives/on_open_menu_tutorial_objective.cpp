/*
 * Completes a tutorial step when the player opens the menu named in the step's data. Read supplies
 * the target name, Activate subscribes to the open-menu event and may show a press indicator, and
 * OnOpenMenu compares each opened menu with the target before it completes the step.
 */
#include "game/tutorial/objectives/on_open_menu_tutorial_objective.h"

#include "engine/assets/field_reader.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_loader.h"
#include "game/tutorial/i_tutorial_screens.h"

#include <typeinfo>

namespace Dravik::Tutorial::TutorialObjectives
{
void OnOpenMenuTutorialObjective::Read(const engine::FieldReader& in)
{
    _menuTarget = in.Optional<std::string>("_menuTarget", {});
}

void OnOpenMenuTutorialObjective::Activate(State::TutorialState* tutorialState)
{
    _tutorialState = tutorialState;
    AddListeners();
    std::optional<PressIndicatorType> indicator = IndicatorFor(_menuTarget);
    ITutorialScreens* screens = Screens();
    if (indicator && screens != nullptr)
    {
        screens->ShowPressIndicator(*indicator);
    }
}

void OnOpenMenuTutorialObjective::AddListeners()
{
    // Link returns null when already subscribed to this hub, so activating twice does not add a
    // second subscription.
    if (Events::GameEvents* events = _hub.Link())
    {
        events->Tutorial.OpenMenu.Subscribe<&OnOpenMenuTutorialObjective::OnOpenMenu>(this);
    }
}

void OnOpenMenuTutorialObjective::RemoveListeners()
{
    if (Events::GameEvents* events = _hub.Unlink())
    {
        events->Tutorial.OpenMenu.Unsubscribe<&OnOpenMenuTutorialObjective::OnOpenMenu>(this);
    }
}

std::optional<PressIndicatorType> OnOpenMenuTutorialObjective::IndicatorFor(std::string_view target)
{
    if (target == "ResourcesMenu" || target == "ResourcesMenuAlternate")
    {
        return PressIndicatorType::MotherShip;
    }
    if (target == "ResearchMenu")
    {
        return PressIndicatorType::ResearchMenu;
    }
    if (target == "BoostsMenu")
    {
        return PressIndicatorType::BoostsMenu;
    }
    return std::nullopt;
}

bool OnOpenMenuTutorialObjective::Matches(std::string_view target, std::string_view opened)
{
    // Without a target no menu counts, so an objective lacking "_menuTarget" is not completed by
    // opening one.
    if (target.empty())
    {
        return false;
    }
    // The substitutes work one way: target ResourcesMenu accepts ResourcesMenuAlternate, but
    // target ResourcesMenuAlternate does not accept ResourcesMenu.
    return opened == target || (target == "ResearchMenu" && opened == "BuildingMenu") ||
           (target == "ResourcesMenu" && opened == "ResourcesMenuAlternate");
}

std::string OnOpenMenuTutorialObjective::KindOf(const Halbrook::UI::Menu& menu)
{
    std::string full = Halbrook::UI::MenuLoader::FullName(typeid(menu));
    // Keeps what follows the last dot: "A.B.ShopMenu" becomes "ShopMenu".
    std::size_t dot = full.rfind('.');
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

void OnOpenMenuTutorialObjective::OnOpenMenu(Halbrook::UI::Menu* menu)
{
    if (menu == nullptr || !Matches(_menuTarget, KindOf(*menu)))
    {
        return;
    }
    if (ITutorialScreens* screens = Screens())
    {
        // The indicator goes before the step completes.
        screens->StopShowingPressIndicator();
    }
    CompleteStep();
}
} // namespace Dravik::Tutorial::TutorialObjectives
