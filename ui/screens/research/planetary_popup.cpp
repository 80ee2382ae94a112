/*
 * Asks for confirmation of planet travel and carries it out on yes. Both buttons close through
 * PlaySoundAndHideMenu; ButtonYes then logs the event and calls ConfirmExecute on the node stored
 * by SetPlanetaryResearch. Until a node is set, yes only closes.
 */
#include "ui/screens/research/planetary_popup.h"

#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/research/planetary.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/research/i_research_analytics.h"

namespace Dravik::UI::Popups
{
void PlanetaryPopup::OnMenuShowStarted() { ProductionUi::ShowTint(Manager()); }

void PlanetaryPopup::PlaySoundAndHideMenu()
{
    ProductionUi::Play(UISoundType::ConfirmButtom);
    // This popup has no hide callback, so the tint is dropped here, even when the popup is already
    // inactive.
    ProductionUi::HideTint(Manager());
    if (Manager() != nullptr && IsActive())
    {
        Manager()->HideMenu(*this, true);
    }
}

void PlanetaryPopup::ButtonYes()
{
    PlaySoundAndHideMenu();
    Data::Research::Planetary* node = _planetaryResearch;
    if (node == nullptr)
    {
        return;
    }
    // The research event of planet travel is sent here, once the player confirmed it.
    if (auto* analytics = Corvane::Services::ServiceLocator::Instance().Resolve<IResearchAnalytics>())
    {
        analytics->LogResearchCompleted(node->Name());
    }
    node->ConfirmExecute();
}

void PlanetaryPopup::ButtonNo() { PlaySoundAndHideMenu(); }
} // namespace Dravik::UI::Popups
