// The package and super-legendary offer popups as the welcome-back popup opens them after it closes; registered
// in the service registry by the store's popups. Without it those follow-ups are skipped.
#pragma once

namespace Dravik::UI::Popups
{
class IOfferPopups
{
public:
    virtual ~IOfferPopups() = default;
    virtual void ShowSLAOfferPopup() = 0;
    virtual void ShowPackageOfferPopup() = 0;
};
} // namespace Dravik::UI::Popups
