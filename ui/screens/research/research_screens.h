// What research asks of the screens, served by the research screen's module: the travel confirmation, the
// production screen's rebuild and closing the research screens after travel.
#pragma once

#include "game/research/i_research_screens.h"

namespace Halbrook::UI
{
class MenuManager;
} // namespace Halbrook::UI

namespace Dravik::UI
{
class ResearchScreens : public Data::Research::IResearchScreens
{
public:
    explicit ResearchScreens(Halbrook::UI::MenuManager& manager) : _manager(manager) {}

    void ShowPlanetaryPopup(Data::Research::Planetary& node) override;
    void RePopulateSlots() override;
    // The missions' panel and the crates follow their own systems' events; there is nothing more to redo here.
    void UpdateQuests() override {}
    void ReInitCrates() override {}
    void CloseOpenMenus() override;

private:
    Halbrook::UI::MenuManager& _manager;
};
} // namespace Dravik::UI
