// What the HUD asks of the store screen: which special offers run, their remaining times, the jump to the relics
// section and the endless offer refresh, which the HUD hosts so offers are re-evaluated while the store is shut.
#pragma once

#include "engine/core/frame_routine.h"

#include <string>

namespace Corvane::UI::Menus
{
class IStoreOffers
{
public:
    virtual ~IStoreOffers() = default;
    virtual bool IsFreeRelicsOfferActivated() const = 0;
    virtual bool IsAstroPackOfferActivated() const = 0;
    virtual std::string GetRemainingAstroPackOfferTime() const = 0;
    virtual bool IsPackageOfferActivated() const = 0;
    virtual std::string GetRemainingPackageOfferTime() const = 0;
    virtual bool IsRelicsOfferActivated() const = 0;
    virtual std::string GetRemainingRelicsOfferTime() const = 0;
    virtual void ScrollToRelicsSection() = 0;
    // Never ends; started as a frame routine of the HUD.
    virtual engine::FrameRoutine RefreshSpecialOffers() = 0;
};
} // namespace Corvane::UI::Menus
