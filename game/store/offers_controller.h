// Decides when the store's time-limited offers start. No timer of its own: the store's list getters and the store
// screen's refresh run its passes. Every time is wall-clock UTC from the registry's engine::IClock (the system
// clock when none is registered), read once per call; everything it changes is kept in the product states.
#pragma once

#include "framework/format/date_time_parser.h"
#include "game/data/store/offer_config.h"

#include <optional>

namespace engine
{
class IClock;
} // namespace engine
namespace Corvane::Services
{
class ServiceLocator;
} // namespace Corvane::Services
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class ProductState;
class StoreState;
} // namespace Dravik::State

namespace Dravik::Store
{
class SpecialOffersController
{
public:
    using SpecialOfferConfig = Data::Store::SpecialOfferConfig;

    // Keeps the state and copies the six family timings from the locator's GameConfig (after the remote values
    // were applied); the clock and the events are looked up in the locator at every use.
    SpecialOffersController(State::StoreState& storeState, Corvane::Services::ServiceLocator& serviceLocator);

    const SpecialOfferConfig& PackageConfig() const { return _packageConfig; }
    const SpecialOfferConfig& CurrencyConfig() const { return _currencyConfig; }
    const SpecialOfferConfig& FreeRelicsConfig() const { return _freeRelicsConfig; }
    const SpecialOfferConfig& SciencePointsConfig() const { return _sciencePointsConfig; }
    const SpecialOfferConfig& AstronautConfig() const { return _astronautConfig; }
    const SpecialOfferConfig& SLAstronautPackageConfig() const { return _slAstronautPackageConfig; }

    // Now, from the same clock the passes read, so that screens count down in step with them.
    Utils::DateTime Now() const;

    // More than the config's first-trigger seconds since the first login.
    bool IsFirstTriggerOver(const SpecialOfferConfig& config) const;
    // A window is running: activated, and its available time is -1 (never ends) or has not passed.
    bool IsOfferActive(State::ProductState& productState) const;
    // The seconds left in the running window of the state; infinity for a window of -1; none when no window runs.
    std::optional<double> SecondsLeft(State::ProductState& productState) const;
    // At least the state's interval since its last window ended.
    bool CheckIntervalBetweenOffers(State::ProductState& productState) const;
    // Due, and older than the candidate so far (on equal times the earlier one stays).
    bool ShouldOfferBeActivated(State::ProductState& productState, State::ProductState* productToActivate) const;
    // Starts a window now (when the interval has passed) and lets its popup show once.
    void ActivateOffer(State::ProductState* productState);

    // The five passes.
    void UpdatePackageSpecialOfferStates();
    void UpdateCurrencySpecialOfferStates();
    void UpdateSLAstronautPackageSpecialOfferStates();
    void UpdateFreeRelicsState();
    // Starts every idle slot whose interval has passed; raises StoreEvents.AstronautOfferActivate once if any.
    void UpdateAstronautSpecialOfferStates();

    // When every relic pack with an offer id is offer-bought (also when there is none), clears them all.
    void CheckIfAllRelicsHasBeenPurchased();
    void ResetAllCurrencyPurchaseVar();

private:
    double SecondsSince(Utils::DateTime then, Utils::DateTime now) const;

    State::StoreState* _storeState;
    SpecialOfferConfig _packageConfig;
    SpecialOfferConfig _currencyConfig;
    SpecialOfferConfig _freeRelicsConfig;
    SpecialOfferConfig _sciencePointsConfig;
    SpecialOfferConfig _astronautConfig;
    SpecialOfferConfig _slAstronautPackageConfig;
    Corvane::Services::ServiceLocator* _services;
};
} // namespace Dravik::Store
