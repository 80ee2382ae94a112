// The store service: hands out the product lists of each family (running that family's offer pass first) and
// grants what the player chooses. Products with a store id are granted at once, with no payment, through
// TryToPurchaseOnline, which raises StoreEvents.PurchasedOnline (the session saves on it); science points and
// astronaut cards are paid in relics; free relics are granted only while their offer runs.
//
//   auto* store = ServiceLocator::Instance().Resolve<Dravik::Store::StoreSystem>();
//   for (State::PackageState* package : store->GetPackages()) { ... }
//   if (!store->PurchaseProduct(*state)) { show(store->LastError()); }
#pragma once

#include "framework/services/i_service.h"
#include "framework/sound/ui_sound_type.h"
#include "game/state/store_state.h"
#include "game/store/offers_controller.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Store
{
class StoreSystem : public Corvane::Services::IService
{
public:
    template <class T> using List = State::StoreState::List<T>;
    using PackageList = std::vector<State::PackageState*>;

    // What a search of one family found: no product with the id, or the product and whether it was granted.
    enum class Outcome
    {
        NotFound,
        Granted,
        Refused,
    };

    // Takes GameState.Store from the locator, creates the offer controller and raises StoreEvents.StoreInitialized.
    void Initialize(Corvane::Services::ServiceLocator& services) override;
    void Dispose() override {}

    State::StoreState& State() { return *_state; }
    Store::SpecialOffersController& SpecialOffersController() { return *_specialOffersController; }

    // The live lists of the store state (not copies); the first four run their family's pass first.
    List<State::CurrencyState>& GetRelics();
    List<State::FreeRelicsState>& GetFreeRelics();
    List<State::SLAstronautPackageState>& GetSLAstronautPackages();
    List<State::SciencePointsState>& GetSciencePoints();
    List<State::AstronautProductState>& GetAstronauts();
    List<State::NoAdsState>& GetNoAds();
    // The package pass, then at most one package per tier: starter, epic, legendary, in this order; lower tiers
    // only while nothing of a higher one was bought. The live result list, reused between calls.
    PackageList& GetPackages();
    // Sorts the package states into their tier lists by the number N of their asset name "Tier_N".
    void PopulatePackagesTypes();

    // A buy button. True when something was granted; otherwise LastError() says why.
    bool PurchaseProduct(State::ProductState& productState);
    // Grants the product whose product id or offer id is `productID`, searching relic packs, packages, no-ads and
    // super-legendary packages in this order. On a grant: StorePurchaseSuccess, StoreEvents.PurchasedOnline,
    // true. An unknown id plays SelectRecipe, a refused grant CannotPurchase; both return false, raise nothing
    // and leave the reason in LastError().
    bool TryToPurchaseOnline(const std::string& productID);
    Outcome TryToBuyCurrency(const std::string& productID);
    Outcome TryToBuyAPackage(const std::string& productID);
    Outcome TryToBuyNoAds(const std::string& productID);
    Outcome TryToBuySLAstronautPackage(const std::string& productID);
    void RefreshAllCurrencyIntervalTimesOffers();
    void RefreshAllPackagesIntervalTimesOffers();

    // Only while its offer runs.
    bool BuyFreeProduct(State::ProductState& productState);
    // Paid in relics: CannotPurchase and false when they do not suffice.
    bool BuySciencePoints(State::ProductState& productState);
    // The cost is that of the astronaut the slot offers. A slot without an astronaut, or whose offer window is
    // not running, cannot be bought.
    bool BuyAstronaut(State::ProductState& productState);

    // An index into GameConfig.Astronauts, drawn evenly among those that are not super-legendary and not held
    // by any astronaut slot; -1 when none qualifies.
    int GetRandomAstronautProductNumber();
    bool IsSuperLegendaryAstronaut(const Data::GameConfig& gameConfig, int newAstronaut) const;
    bool IsExistingProductAstronaut(int newAstronaut);

    // Why the last purchase failed; empty after a grant.
    const std::string& LastError() const { return _lastError; }

    // Plays interface sounds; by default through the registry's sound player. Tests listen here.
    void SetSoundPlayer(std::function<void(UISoundType)> play) { _playSound = std::move(play); }

    static void DebugLog(const std::string& message);

private:
    template <class TState> Outcome TryToBuy(List<TState>& states, const std::string& productID);
    void PlaySound(UISoundType sound) const;
    void LogSciencePointsEvents(State::ProductState& productState, int cost);
    void LogAstronautEvents(const Data::GameConfig& gameConfig, State::ProductState& productState, int cost);

    State::StoreState* _state = nullptr;
    std::unique_ptr<Store::SpecialOffersController> _specialOffersController;
    PackageList starterPackages;
    PackageList epicPackages;
    PackageList legendaryPackages;
    PackageList packagesAvailableFromEachType;
    PackageList packagesAvailable;
    bool _tiersBuilt = false;
    Corvane::Services::ServiceLocator* _services = nullptr;
    std::function<void(UISoundType)> _playSound;
    std::string _lastError;
};
} // namespace Dravik::Store
