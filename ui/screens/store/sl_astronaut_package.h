// The view of a super-legendary astronaut package: a package view whose offer look adds the one-time-offer
// marker and a countdown with days, timed by the super-legendary family.
#pragma once

#include "ui/screens/store/package_zone.h"

namespace Dravik::State
{
class SLAstronautPackageState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements::StoreMenu
{
class SLAstronautPackage : public PackageZone
{
public:
    using PackageZone::PackageZone;

    void Init(State::SLAstronautPackageState* packageState, bool isFeatured, Store::StoreSystem* store);
    void ChangeOffer(State::SLAstronautPackageState* packageState, bool isfeatured);
    double InitOfferPopup(State::SLAstronautPackageState* packageState, Store::StoreSystem* store,
                          const std::vector<PackageItem*>& packageItems);
    // Leaves the view's own activity alone; hides the time left when off or not shown.
    void ActivateCountdown(bool status) override;
    bool IsTimerRunning() const { return IsCountdownRunning(); }

protected:
    void SetDetailsNormalOffer() override;
    void SetDetailsSpecialOffer() override;
    void SetOfferPopupDetails() override;
    const Data::Store::SpecialOfferConfig* Config() const override;
    bool CountsDays() const override { return true; }
};
} // namespace Dravik::UI::MenuElements::StoreMenu
