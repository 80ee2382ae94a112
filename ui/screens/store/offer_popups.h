// The store's offer popups as the welcome-back popup opens them after it closes; registered by the store screen.
#pragma once

#include "ui/popups/i_offer_popups.h"

namespace Halbrook::UI
{
class MenuManager;
} // namespace Halbrook::UI

namespace Corvane::UI::Menus
{
class OfferPopups : public Dravik::UI::Popups::IOfferPopups
{
public:
    explicit OfferPopups(Halbrook::UI::MenuManager* manager) : _manager(manager) {}
    void ShowSLAOfferPopup() override;
    void ShowPackageOfferPopup() override;

private:
    Halbrook::UI::MenuManager* _manager;
};
} // namespace Corvane::UI::Menus
