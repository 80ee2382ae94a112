/*
 * Starts time-limited offers by walking one product family of the store state per pass. A pass
 * first waits out the family's first-trigger delay, then looks for the due state whose last window
 * ended longest ago. ActivateOffer stamps the start and the planned end into that state, and later
 * passes read those stamps to tell whether the window still runs and whether the interval after it
 * is over. The astronaut pass differs in that it can start several windows in one walk.
 */
#include "game/store/offers_controller.h"

#include "engine/core/clock.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/ad_stamp.h"
#include "game/state/store_state.h"

#include <chrono>
#include <limits>

namespace Dravik::Store
{
namespace
{
using State::ProductState;

// A state without product data counts as having no offer id, so the passes that test this skip it.
bool HasOfferId(const ProductState& state)
{
    return state.ProductData() != nullptr && !state.ProductData()->SpecialOfferId().empty();
}

// The common walk of the package and relic-pack passes; null when it stopped.
template <class TList, class TEligible>
ProductState* Walk(const SpecialOffersController& offers, TList& states, TEligible eligible, bool& stopped)
{
    ProductState* candidate = nullptr;
    stopped = false;
    for (auto& entry : states)
    {
        ProductState& state = *entry;
        // Ineligible states are skipped before the stop checks, so an unfinished interval of
        // theirs doesn't hold up the rest.
        if (!eligible(state))
        {
            continue;
        }
        // A running window ends the walk, which keeps a second eligible state from starting one
        // beside it.
        if (offers.IsOfferActive(state))
        {
            stopped = true;
            return nullptr;
        }
        // No window runs here, so the start stamp is cleared; the end stamp stays, because the
        // interval is measured from it.
        state.SetTimeOfActivation(ProductState::ZeroDateTime());
        // One eligible state still in its interval stops the whole pass, even after a candidate
        // was found: if the first is due but the second ended 10 seconds ago with an interval of
        // 60, nothing starts.
        if (!offers.CheckIntervalBetweenOffers(state))
        {
            stopped = true;
            return nullptr;
        }
        if (offers.ShouldOfferBeActivated(state, candidate))
        {
            candidate = &state;
        }
    }
    return candidate;
}
} // namespace

SpecialOffersController::SpecialOffersController(State::StoreState& storeState,
                                                 Corvane::Services::ServiceLocator& serviceLocator)
    : _storeState(&storeState), _services(&serviceLocator)
{
    // Without a GameConfig the timings keep their default-constructed values.
    if (const auto* config = serviceLocator.Resolve<Data::GameConfig>())
    {
        _packageConfig = config->PackageConfig();
        _currencyConfig = config->CurrencyConfig();
        _freeRelicsConfig = config->FreeRelicsConfig();
        _sciencePointsConfig = config->SciencePointsConfig();
        _astronautConfig = config->AstronautConfig();
        _slAstronautPackageConfig = config->SLAstronautConfig();
    }
}

Utils::DateTime SpecialOffersController::Now() const
{
    return State::AdStamp::Now(_services->Resolve<engine::IClock>());
}

double SpecialOffersController::SecondsSince(Utils::DateTime then, Utils::DateTime now) const
{
    return std::chrono::duration<double>(now - then).count();
}

bool SpecialOffersController::IsFirstTriggerOver(const SpecialOfferConfig& config) const
{
    // Strictly greater: with a delay of 60, an age of exactly 60 seconds still waits.
    return SecondsSince(_storeState->GetFirstLoginTime(), Now()) > config.FirstTriggerTime();
}

bool SpecialOffersController::IsOfferActive(ProductState& productState) const
{
    const Utils::DateTime activation = productState.TimeOfActivation();
    if (activation == ProductState::ZeroDateTime())
    {
        return false;
    }
    const int available = productState.SpecialOfferConfig().AvailableTime();
    // The last second counts: a window of 3600 is active at 3600 seconds and over just after.
    return available == -1 || SecondsSince(activation, Now()) <= available;
}

std::optional<double> SpecialOffersController::SecondsLeft(ProductState& productState) const
{
    if (!IsOfferActive(productState))
    {
        return std::nullopt;
    }
    const int available = productState.SpecialOfferConfig().AvailableTime();
    if (available == -1)
    {
        return std::numeric_limits<double>::infinity();
    }
    return available - SecondsSince(productState.TimeOfActivation(), Now());
}

bool SpecialOffersController::CheckIntervalBetweenOffers(ProductState& productState) const
{
    // The stamp holds the planned end, so the difference is negative while a timed window runs:
    // 100 seconds before the end it is -100, which no interval of 0 or more accepts.
    return SecondsSince(productState.LastTimeSpecialOfferActive(), Now()) >=
           productState.SpecialOfferConfig().IntervalBetweenOffers();
}

bool SpecialOffersController::ShouldOfferBeActivated(ProductState& productState, ProductState* productToActivate) const
{
    // The state with the older end stamp wins: a candidate that ended at 10:00 gives way to a due
    // state that ended at 09:00.
    return CheckIntervalBetweenOffers(productState) &&
           (productToActivate == nullptr ||
            productToActivate->LastTimeSpecialOfferActive() > productState.LastTimeSpecialOfferActive());
}

void SpecialOffersController::ActivateOffer(ProductState* productState)
{
    // Null is how a pass says that nothing is due, so callers can hand over their candidate
    // untested.
    if (productState == nullptr || !CheckIntervalBetweenOffers(*productState))
    {
        return;
    }
    // One clock reading serves both stamps, so they lie exactly the available time apart: a start
    // at 12:00 with 3600 seconds ends at 13:00, and an interval of 7200 makes the state due again
    // at 15:00.
    const Utils::DateTime now = Now();
    productState->SetTimeOfActivation(now);
    // A window of -1 never ends: its end is then stamped one second before its start.
    productState->SetLastTimeSpecialOfferActive(
        now + std::chrono::seconds{productState->SpecialOfferConfig().AvailableTime()});
    productState->SetHasPopupShown(false);
}

void SpecialOffersController::UpdatePackageSpecialOfferStates()
{
    if (!IsFirstTriggerOver(_packageConfig))
    {
        return;
    }
    bool stopped = false;
    ProductState* candidate = Walk(
        *this, _storeState->PackageProductState(),
        [](ProductState& state)
        {
            // The cast below relies on the package list holding PackageState objects only.
            return HasOfferId(state) && !state.IsSpecialOfferPurchased() &&
                   static_cast<State::PackageState&>(state).IsPackageShownInStore();
        },
        stopped);
    if (!stopped)
    {
        ActivateOffer(candidate);
    }
}

void SpecialOffersController::UpdateCurrencySpecialOfferStates()
{
    if (!IsFirstTriggerOver(_currencyConfig))
    {
        return;
    }
    bool stopped = false;
    ProductState* candidate = Walk(
        *this, _storeState->CurrencyProductStates(),
        [](ProductState& state) { return HasOfferId(state) && !state.IsSpecialOfferPurchased(); }, stopped);
    if (stopped)
    {
        return;
    }
    ActivateOffer(candidate);
    // When every offer is bought, the walk has found no candidate and nothing was activated above;
    // clearing the marks makes the packs eligible for the next pass, not this one.
    CheckIfAllRelicsHasBeenPurchased();
}

void SpecialOffersController::CheckIfAllRelicsHasBeenPurchased()
{
    int count = 0;
    int bought = 0;
    for (auto& state : _storeState->CurrencyProductStates())
    {
        if (HasOfferId(*state))
        {
            ++count;
            bought += state->IsSpecialOfferPurchased() ? 1 : 0;
        }
    }
    if (bought >= count)
    {
        ResetAllCurrencyPurchaseVar();
    }
}

void SpecialOffersController::ResetAllCurrencyPurchaseVar()
{
    for (auto& state : _storeState->CurrencyProductStates())
    {
        state->SetIsSpecialOfferPurchased(false);
    }
}

void SpecialOffersController::UpdateSLAstronautPackageSpecialOfferStates()
{
    if (!IsFirstTriggerOver(_slAstronautPackageConfig))
    {
        return;
    }
    State::SLAstronautPackageState* candidate = nullptr;
    for (auto& state : _storeState->SLAstronautPackageStates())
    {
        if (!HasOfferId(*state))
        {
            continue;
        }
        if (IsOfferActive(*state))
        {
            return;
        }
        state->SetTimeOfActivation(ProductState::ZeroDateTime());
        if (!CheckIntervalBetweenOffers(*state))
        {
            return;
        }
        // The purchase test comes after the stop checks, so unlike in Walk a purchased package
        // that is still in its interval ends the pass.
        if (!state->IsSpecialOfferPurchased() && ShouldOfferBeActivated(*state, candidate))
        {
            candidate = state.get();
        }
    }
    // Each package gets one window ever.
    if (candidate != nullptr && !candidate->IsSpecialOfferShownOnce())
    {
        ActivateOffer(candidate);
        candidate->SetIsSpecialOfferShownOnce(true);
    }
}

void SpecialOffersController::UpdateFreeRelicsState()
{
    if (!IsFirstTriggerOver(_freeRelicsConfig))
    {
        return;
    }
    ProductState* candidate = nullptr;
    for (auto& state : _storeState->FreeRelicsStates())
    {
        // Collected relics become an idle slot again. The grant stamped the collection time as the
        // last window's end, so the interval runs from there.
        if (state->IsSpecialOfferPurchased())
        {
            state->SetTimeOfActivation(ProductState::ZeroDateTime());
            state->SetIsSpecialOfferPurchased(false);
        }
        if (IsOfferActive(*state))
        {
            return;
        }
        if (ShouldOfferBeActivated(*state, candidate))
        {
            candidate = state.get();
        }
    }
    ActivateOffer(candidate);
}

void SpecialOffersController::UpdateAstronautSpecialOfferStates()
{
    if (!IsFirstTriggerOver(_astronautConfig))
    {
        return;
    }
    ProductState* last = nullptr;
    bool activated = false;
    for (auto& state : _storeState->AstronautProductStates())
    {
        if (IsOfferActive(*state))
        {
            // Skips only this slot, so several astronaut offers can run side by side.
            continue;
        }
        state->SetTimeOfActivation(ProductState::ZeroDateTime());
        // ActivateOffer has moved the end stamp of the slot in last to its new window, so a due
        // slot with an older stamp still passes the comparison and starts as well.
        if (CheckIntervalBetweenOffers(*state) && ShouldOfferBeActivated(*state, last))
        {
            ActivateOffer(state.get());
            last = state.get();
            activated = true;
        }
    }
    // Raised after the walk, so listeners find all slots already stamped.
    if (activated)
    {
        if (auto* events = _services->Resolve<Events::GameEvents>())
        {
            events->Store.OnAstronautOfferActivate();
        }
    }
}
} // namespace Dravik::Store
