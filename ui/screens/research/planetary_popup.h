// The confirmation of planet travel: yes travels to the next planet, no only closes.
#pragma once

#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

namespace Dravik::Data::Research
{
class Planetary;
} // namespace Dravik::Data::Research

namespace Dravik::UI::Popups
{
class PlanetaryPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuShowStarted
{
public:
    void SetPlanetaryResearch(Data::Research::Planetary* node) { _planetaryResearch = node; }
    Data::Research::Planetary* PlanetaryResearch() const { return _planetaryResearch; }

    void OnMenuShowStarted() override;
    // Bound to its buttons.
    void ButtonYes();
    void ButtonNo();

private:
    void PlaySoundAndHideMenu();

    Data::Research::Planetary* _planetaryResearch = nullptr;
};
} // namespace Dravik::UI::Popups
