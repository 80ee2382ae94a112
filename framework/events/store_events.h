// Store readiness, products granted and offer windows.
#pragma once

#include "framework/events/event_table.h"

namespace Dravik::Data
{
class ShipData;
} // namespace Dravik::Data

// Event, raiser, argument types, parameters, arguments, what follows the raise.
#define DRAVIK_STORE_EVENTS(X)                                                                                         \
    X(StoreInitialized, OnStoreInitialized, (), (), (), ())                                                            \
    X(ShipBought, OnShipBought, (Dravik::Data::ShipData*), (Dravik::Data::ShipData * ship), (ship), ())                \
    X(PurchasedOnline, OnPurchasedOnline, (), (), (), ())                                                              \
    X(AstronautOfferActivate, OnAstronautOfferActivate, (), (), (), ())                                                \
    X(SciencePointsPurchased, OnSciencePointsPurchased, (), (), (), ())                                                \
    X(RemoveAdsPurchased, OnRemoveAdsPurchased, (), (), (), ())

namespace Dravik::Events
{
class StoreEvents
{
public:
    DRAVIK_STORE_EVENTS(DRAVIK_EVENTS_MEMBER)
};
} // namespace Dravik::Events
