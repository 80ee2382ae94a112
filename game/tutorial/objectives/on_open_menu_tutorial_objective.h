// Done when a main screen of the target's kind opens (or the screen the configuration puts in its place). The
// target is the menu's class name as the menu settings list it ("ResourcesMenu").
#pragma once

#include "game/tutorial/press_indicator_type.h"
#include "game/tutorial/tutorial_objective.h"

#include <optional>
#include <string>
#include <string_view>

namespace Halbrook::UI
{
class Menu;
} // namespace Halbrook::UI

namespace Dravik::Tutorial::TutorialObjectives
{
class OnOpenMenuTutorialObjective final : public TutorialObjective
{
public:
    // Stores the state first, then listens and points at the target's button.
    void Activate(State::TutorialState* tutorialState) override;
    void Read(const engine::FieldReader& in) override;
    void OnOpenMenu(Halbrook::UI::Menu* menu);

    // The hand a target shows: the base ship for the resources screens, the research or boosts button.
    static std::optional<PressIndicatorType> IndicatorFor(std::string_view target);
    // The opened menu's kind is the target's, or its stand-in.
    static bool Matches(std::string_view target, std::string_view opened);
    // The class name of a menu object ("Dravik.UI.Menus.ResourcesMenu" -> "ResourcesMenu").
    static std::string KindOf(const Halbrook::UI::Menu& menu);

    std::string _menuTarget; // empty: none

protected:
    void AddListeners() override;
    void RemoveListeners() override;
};
} // namespace Dravik::Tutorial::TutorialObjectives
