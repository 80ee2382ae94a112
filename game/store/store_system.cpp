/*
 * Hands out the store's product lists and carries out purchases on the shared store state.
 * Initialize has to run first, since the other methods work through the state, the offer
 * controller and the services it sets up. A purchase enters at PurchaseProduct, which sends
 * products with a store id through a search by id across four families and the rest to a handler
 * for their type. Both routes end in ProductGrants::BuyProduct, which gets the state and a context
 * made from the services. Failures leave their reason in _lastError, and the package tiers hold
 * plain pointers into the state's own list.
 */
#include "game/store/store_system.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/data/store/free_relics_product_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/science_points_product_data.h"
#include "game/state/game_state.h"
#include "game/store/i_store_analytics.h"
#include "game/store/product_grants.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <typeinfo>

namespace Dravik::Store
{
namespace
{
using Data::Store::ProductGrants;
using State::ProductState;

// Compares the exact dynamic type, so an object of a class derived from T does not count as T.
template <class T> bool Is(const Data::Store::StoreProductData* product)
{
    // The null test has to come first: typeid on a dereferenced null pointer to a polymorphic type
    // throws std::bad_typeid.
    return product != nullptr && typeid(*product) == typeid(T);
}

// Either id leads to the same state, so a product is found whether it is sold at its normal id or
// its offer id.
bool Matches(const ProductState& state, const std::string& productID)
{
    const Data::Store::StoreProductData* product = state.ProductData();
    // An empty search id matches nothing; without this test it would match every product that has
    // no store id or no offer id.
    return product != nullptr && !productID.empty() &&
           (product->ProductID() == productID || product->SpecialOfferId() == productID);
}

// The whole number after the first "_" of an asset name ("Epic_2" is 2), or none.
std::optional<int> TierNumber(const std::string& name)
{
    // "Epic_2" and "Epic_2_b" both give 2, while "Epic", "Epic_" and "Epic_2b" give none.
    const std::size_t first = name.find('_');
    if (first == std::string::npos)
    {
        return std::nullopt;
    }
    const std::size_t end = name.find('_', first + 1);
    // For "Epic_12_x" first is 4 and end is 7, so the piece is 7 - 4 - 1 = 2 characters long:
    // "12". Without a second underscore the piece runs to the end of the name.
    const std::string piece = name.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    int number = 0;
    const auto [ptr, error] = std::from_chars(piece.data(), piece.data() + piece.size(), number);
    // The parse must use up the whole piece: "2b" stops at the b and is rejected, and a number too
    // large for int comes back as an error.
    if (piece.empty() || error != std::errc() || ptr != piece.data() + piece.size())
    {
        return std::nullopt;
    }
    return number;
}

// The pick of a tier: the entry after the last offer-bought one; none when the last entry is offer-bought or the
// tier is empty. Sets `first` when nothing of the tier was bought.
State::PackageState* Pick(const StoreSystem::PackageList& tier, bool& first)
{
    first = false;
    State::PackageState* pick = nullptr;
    // Walks from the last entry to the first; the test happens before the decrement, so the
    // unsigned index ends at 0 without wrapping inside the body. With three entries of which only
    // entry 0 is bought, pick becomes entry 2, then entry 1, and the loop breaks at 0: the result
    // is entry 1 with first false.
    for (std::size_t i = tier.size(); i-- > 0;)
    {
        if (tier[i]->IsSpecialOfferPurchased())
        {
            break;
        }
        pick = tier[i];
        // Index 0 is reached here only when no entry broke the loop, which is what makes it mean
        // that nothing in the tier was bought.
        first = i == 0;
    }
    return pick;
}
} // namespace

// Order matters here: the state is chosen first, because the offer controller is built on a
// reference to it, and the event goes out last, when listeners can already call the store.
void StoreSystem::Initialize(Corvane::Services::ServiceLocator& services)
{
    _services = &services;
    auto* game = services.Resolve<State::GameState>();
    if (game == nullptr)
    {
        engine::Log::Error("StoreSystem: no game state");
        // A static object outlives this call, so _state stays valid and the getters return empty
        // lists instead of following a null pointer.
        static State::StoreState empty;
        _state = &empty;
    }
    else
    {
        _state = &game->Store;
    }
    _specialOffersController = std::make_unique<Store::SpecialOffersController>(*_state, services);
    if (auto* events = services.Resolve<Events::GameEvents>())
    {
        events->Store.OnStoreInitialized();
    }
}

StoreSystem::List<State::CurrencyState>& StoreSystem::GetRelics()
{
    // The pass runs before the list is returned, so the caller reads offer states that are up to
    // date at this call; the list itself is the live one.
    _specialOffersController->UpdateCurrencySpecialOfferStates();
    return _state->CurrencyProductStates();
}

StoreSystem::List<State::FreeRelicsState>& StoreSystem::GetFreeRelics()
{
    _specialOffersController->UpdateFreeRelicsState();
    return _state->FreeRelicsStates();
}

StoreSystem::List<State::SLAstronautPackageState>& StoreSystem::GetSLAstronautPackages()
{
    _specialOffersController->UpdateSLAstronautPackageSpecialOfferStates();
    return _state->SLAstronautPackageStates();
}

StoreSystem::List<State::SciencePointsState>& StoreSystem::GetSciencePoints() { return _state->SciencePointsStates(); }
StoreSystem::List<State::AstronautProductState>& StoreSystem::GetAstronauts()
{
    return _state->AstronautProductStates();
}
StoreSystem::List<State::NoAdsState>& StoreSystem::GetNoAds() { return _state->NoAdsProductState(); }

// Rebuilds the result on every call, so a list kept from an earlier call changes under its holder.
StoreSystem::PackageList& StoreSystem::GetPackages()
{
    _specialOffersController->UpdatePackageSpecialOfferStates();
    // The tiers are sorted once and then kept. Purchases still show, as the entries point at the
    // live states, but package states added or removed later need another PopulatePackagesTypes.
    if (!_tiersBuilt)
    {
        PopulatePackagesTypes();
    }
    packagesAvailableFromEachType.clear();
    packagesAvailable.clear();
    bool first = false;
    // Goes from the highest tier down. With nothing bought it picks Legendary_1, Epic_1 and
    // Starter_1; once Legendary_1 is bought by offer it picks Legendary_2 alone, because first is
    // then false.
    for (const PackageList* tier : {&legendaryPackages, &epicPackages, &starterPackages})
    {
        State::PackageState* pick = Pick(*tier, first);
        if (pick == nullptr)
        {
            // A tier that is empty or whose last entry is bought ends the walk, so the tiers below
            // it are not offered either.
            break;
        }
        packagesAvailableFromEachType.push_back(pick);
        // A lower tier only while nothing of this one was bought.
        if (!first)
        {
            break;
        }
    }
    // The picks were gathered from legendary down to starter; copying them in reverse gives the
    // display order, starter first.
    packagesAvailable.assign(packagesAvailableFromEachType.rbegin(), packagesAvailableFromEachType.rend());
    // Clears the flag on every package before setting it on the picks, so one shown after an
    // earlier call and no longer picked does not keep it.
    for (auto& state : _state->PackageProductState())
    {
        state->SetIsPackageShownInStore(false);
    }
    for (State::PackageState* state : packagesAvailable)
    {
        state->SetIsPackageShownInStore(true);
    }
    return packagesAvailable;
}

void StoreSystem::PopulatePackagesTypes()
{
    // Emptying the lists first lets this run again without entering a package twice. The two
    // result lists are emptied too, as they point at the same states.
    starterPackages.clear();
    epicPackages.clear();
    legendaryPackages.clear();
    packagesAvailableFromEachType.clear();
    packagesAvailable.clear();
    using Type = Data::Store::PackageProductData::Type;
    // By the number of the asset name, whatever the order of the data; names without a number go last, in
    // list order.
    auto place = [](PackageList& tier, State::PackageState* state, std::optional<int> number)
    {
        // The default position is the end, which is where a name without a number stays.
        auto at = tier.end();
        if (number.has_value())
        {
            // Finds the first entry with a greater number or none at all. Placing Epic_2 into
            // Epic_1, Epic_3 puts it before Epic_3; equal numbers keep their list order, as only a
            // strictly greater one stops the search.
            at = std::find_if(tier.begin(), tier.end(),
                              [&number](const State::PackageState* entry)
                              {
                                  // Product() can be followed without a test, since states without
                                  // a product are skipped before they reach a tier.
                                  const std::optional<int> other = TierNumber(entry->Product()->AssetName());
                                  return !other.has_value() || *other > *number;
                              });
        }
        tier.insert(at, state);
    };
    for (auto& entry : _state->PackageProductState())
    {
        // The state list keeps ownership; the tiers only borrow this pointer.
        State::PackageState* state = entry.get();
        const Data::Store::PackageProductData* product = state->Product();
        if (product == nullptr)
        {
            continue;
        }
        PackageList* tier = nullptr;
        switch (product->ShipType())
        {
        case Type::Starter:
            tier = &starterPackages;
            break;
        case Type::Epic:
            tier = &epicPackages;
            break;
        case Type::Legendary:
            tier = &legendaryPackages;
            break;
        }
        if (tier != nullptr)
        {
            place(*tier, state, TierNumber(product->AssetName()));
        }
    }
    _tiersBuilt = true;
}

// Chooses the route by store id first and by product type second, so a product with a store id
// goes to the id search whatever its type.
bool StoreSystem::PurchaseProduct(ProductState& productState)
{
    DebugLog("Purchase product by ProductState:");
    // Cleared up front, so that a reason from an earlier attempt cannot be read as the result of
    // this one.
    _lastError.clear();
    const Data::Store::StoreProductData* product = productState.ProductData();
    if (product == nullptr)
    {
        _lastError = "The product no longer exists";
        return false;
    }
    if (!product->ProductID().empty())
    {
        // The offer id is used only when there is one and the offer is running at this moment.
        // Just the id is passed on, and the search finds the state again, so ids need to be unique
        // across products.
        const bool offer = !product->SpecialOfferId().empty() && _specialOffersController->IsOfferActive(productState);
        return TryToPurchaseOnline(offer ? product->SpecialOfferId() : product->ProductID());
    }
    if (Is<Data::Store::FreeRelicsProductData>(product))
    {
        return BuyFreeProduct(productState);
    }
    if (Is<Data::Store::SciencePointsProductData>(product))
    {
        return BuySciencePoints(productState);
    }
    if (Is<Data::Store::AstronautProductData>(product))
    {
        return BuyAstronaut(productState);
    }
    _lastError = "This product cannot be chosen";
    return false;
}

bool StoreSystem::TryToPurchaseOnline(const std::string& productID)
{
    engine::Log::Info("#Logger# Trying to Purchase Online " + productID);
    _lastError.clear();
    // Each family is tried only while the earlier ones answered NotFound. A refusal ends the
    // search, so a later family carrying the same id is not tried.
    Outcome outcome = TryToBuyCurrency(productID);
    if (outcome == Outcome::NotFound)
    {
        outcome = TryToBuyAPackage(productID);
    }
    if (outcome == Outcome::NotFound)
    {
        outcome = TryToBuyNoAds(productID);
    }
    if (outcome == Outcome::NotFound)
    {
        outcome = TryToBuySLAstronautPackage(productID);
    }
    switch (outcome)
    {
    case Outcome::Granted:
        PlaySound(UISoundType::StorePurchaseSuccess);
        // Raised only after the grant has been made, so listeners that save on it see the new
        // state.
        if (auto* events = _services != nullptr ? _services->Resolve<Events::GameEvents>() : nullptr)
        {
            events->Store.OnPurchasedOnline();
        }
        return true;
    case Outcome::Refused:
        // Nothing was granted: no purchase event, so nothing is saved.
        engine::Log::Info("#Logger# Product with id " + productID + " was not granted. Purchase cancelled");
        PlaySound(UISoundType::CannotPurchase);
        // Relic packs and packages have set their own reason by now; the other two families set
        // none and get this general one.
        if (_lastError.empty())
        {
            _lastError = "Not granted";
        }
        return false;
    case Outcome::NotFound:
        break;
    }
    _lastError = "Product with id " + productID + " doesn't found. Purchase cancelled";
    engine::Log::Info("#Logger# " + _lastError);
    PlaySound(UISoundType::SelectRecipe);
    return false;
}

// The first state matching the id decides the outcome, even when its grant is refused; later
// holders of that id are not looked at.
template <class TState> StoreSystem::Outcome StoreSystem::TryToBuy(List<TState>& states, const std::string& productID)
{
    for (auto& state : states)
    {
        if (Matches(*state, productID))
        {
            // ProductData() is not null here, because Matches rejects states without a product.
            const bool granted = ProductGrants::BuyProduct(*state->ProductData(), state.get(),
                                                           Data::Store::GrantContext::From(*_services));
            return granted ? Outcome::Granted : Outcome::Refused;
        }
    }
    return Outcome::NotFound;
}

StoreSystem::Outcome StoreSystem::TryToBuyCurrency(const std::string& productID)
{
    DebugLog("Trying to buy currency " + productID);
    const Outcome outcome = TryToBuy(_state->CurrencyProductStates(), productID);
    if (outcome == Outcome::NotFound)
    {
        DebugLog("Currency with id " + productID + " doesn't found. Purchase cancelled");
    }
    else if (outcome == Outcome::Granted)
    {
        // Stamps the time on all relic packs, not just the one bought, and only after a grant.
        RefreshAllCurrencyIntervalTimesOffers();
    }
    else
    {
        _lastError = "The wallet cannot hold that much more";
    }
    return outcome;
}

StoreSystem::Outcome StoreSystem::TryToBuyAPackage(const std::string& productID)
{
    DebugLog("Trying to buy package " + productID);
    const Outcome outcome = TryToBuy(_state->PackageProductState(), productID);
    if (outcome == Outcome::Granted)
    {
        RefreshAllPackagesIntervalTimesOffers();
    }
    else if (outcome == Outcome::Refused)
    {
        // Replaces the empty reason before TryToPurchaseOnline falls back to its general text.
        _lastError = "Already owned";
    }
    return outcome;
}

StoreSystem::Outcome StoreSystem::TryToBuyNoAds(const std::string& productID)
{
    DebugLog("Trying to buy no ads " + productID);
    return TryToBuy(_state->NoAdsProductState(), productID);
}

StoreSystem::Outcome StoreSystem::TryToBuySLAstronautPackage(const std::string& productID)
{
    DebugLog("Trying to buy package " + productID);
    const Outcome outcome = TryToBuy(_state->SLAstronautPackageStates(), productID);
    if (outcome == Outcome::Granted)
    {
        RefreshAllPackagesIntervalTimesOffers();
    }
    return outcome;
}

void StoreSystem::RefreshAllCurrencyIntervalTimesOffers()
{
    // Read once before the loop, so every pack gets exactly the same time.
    const Utils::DateTime now = _specialOffersController->Now();
    for (auto& state : _state->CurrencyProductStates())
    {
        state->SetLastTimeSpecialOfferActive(now);
    }
}

void StoreSystem::RefreshAllPackagesIntervalTimesOffers()
{
    const Utils::DateTime now = _specialOffersController->Now();
    for (auto& state : _state->PackageProductState())
    {
        state->SetLastTimeSpecialOfferActive(now);
    }
}

// Tests the offer again at the moment of collecting, since the list may have been fetched while it
// was still running.
bool StoreSystem::BuyFreeProduct(ProductState& productState)
{
    if (!_specialOffersController->IsOfferActive(productState))
    {
        _lastError = "The offer has ended";
        return false;
    }
    if (!ProductGrants::BuyProduct(*productState.ProductData(), &productState,
                                   Data::Store::GrantContext::From(*_services)))
    {
        PlaySound(UISoundType::CannotPurchase);
        _lastError = "Nothing to collect";
        return false;
    }
    PlaySound(UISoundType::StorePurchaseSuccess);
    return true;
}

bool StoreSystem::BuySciencePoints(ProductState& productState)
{
    // The cast gives null both for a missing product and for one of another type, so the single
    // test below covers both.
    const auto* product = dynamic_cast<const Data::Store::SciencePointsProductData*>(productState.ProductData());
    auto* game = _services->Resolve<State::GameState>();
    if (product == nullptr || game == nullptr)
    {
        _lastError = "This product cannot be chosen";
        return false;
    }
    const int cost = product->Cost();
    // Checks and pays in one step: a false result means too few relics, and the method leaves
    // before anything is granted.
    if (!Core::Wallet::SpendHC(game->Wallet, static_cast<float>(cost)))
    {
        PlaySound(UISoundType::CannotPurchase);
        _lastError = "Not enough relics";
        return false;
    }
    PlaySound(UISoundType::StorePurchaseSuccess);
    ProductGrants::BuyProduct(*productState.ProductData(), &productState, Data::Store::GrantContext::From(*_services));
    LogSciencePointsEvents(productState, cost);
    return true;
}

// Every check that can refuse the sale comes before the payment, so a refused slot costs the
// player nothing.
bool StoreSystem::BuyAstronaut(ProductState& productState)
{
    auto* slot = dynamic_cast<State::AstronautProductState*>(&productState);
    auto* game = _services->Resolve<State::GameState>();
    const auto* config = _services->Resolve<Data::GameConfig>();
    if (slot == nullptr || game == nullptr || config == nullptr || slot->ProductData() == nullptr)
    {
        _lastError = "This product cannot be chosen";
        return false;
    }
    const int number = slot->AstronautNumber();
    const auto& astronauts = config->Astronauts();
    // One number indexes both the configured astronauts and the player's astronaut states, so it
    // must be in range and not null in each of them.
    if (number < 0 || static_cast<std::size_t>(number) >= astronauts.size() || astronauts[number] == nullptr ||
        static_cast<std::size_t>(number) >= game->Astronauts.size() || game->Astronauts[number] == nullptr)
    {
        _lastError = "No astronaut on offer";
        return false;
    }
    // A slot is sold only during its window; one the screen still shows after its end is refused.
    if (!_specialOffersController->IsOfferActive(productState))
    {
        PlaySound(UISoundType::CannotPurchase);
        _lastError = "The offer has ended";
        return false;
    }
    // The price belongs to the astronaut in the slot, not to the slot's product, so it changes
    // with the astronaut on offer.
    const int cost = astronauts[number]->Cost();
    if (!Core::Wallet::SpendHC(game->Wallet, static_cast<float>(cost)))
    {
        PlaySound(UISoundType::CannotPurchase);
        _lastError = "Not enough relics";
        return false;
    }
    PlaySound(UISoundType::StorePurchaseSuccess);
    ProductGrants::BuyProduct(*productState.ProductData(), &productState, Data::Store::GrantContext::From(*_services));
    LogAstronautEvents(*config, productState, cost);
    return true;
}

void StoreSystem::LogSciencePointsEvents(ProductState& productState, int cost)
{
    auto* analytics = _services->Resolve<IStoreAnalytics>();
    const auto* product = dynamic_cast<const Data::Store::SciencePointsProductData*>(productState.ProductData());
    // Analytics are optional: without the service nothing is logged and the purchase stands.
    if (analytics == nullptr || product == nullptr)
    {
        return;
    }
    analytics->LogSpendHC(product->AssetName(), cost);
    analytics->LogSciencePointsBought(product->PackageNo());
}

void StoreSystem::LogAstronautEvents(const Data::GameConfig& gameConfig, ProductState& productState, int cost)
{
    auto* analytics = _services->Resolve<IStoreAnalytics>();
    const auto* slot = dynamic_cast<const State::AstronautProductState*>(&productState);
    if (analytics == nullptr || slot == nullptr)
    {
        return;
    }
    const int number = slot->AstronautNumber();
    analytics->LogSpendHC(gameConfig.Astronauts()[number]->Name(), cost);
    analytics->LogAstrounautBought(number);
}

// Gathers all eligible indexes first and draws once among them, which avoids redrawing. With six
// astronauts, 4 super-legendary and 0 and 2 held by slots, the candidates are 1, 3 and 5, and
// drawing position 1 returns astronaut 3.
int StoreSystem::GetRandomAstronautProductNumber()
{
    const auto* config = _services != nullptr ? _services->Resolve<Data::GameConfig>() : nullptr;
    if (config == nullptr)
    {
        return -1;
    }
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(config->Astronauts().size()); ++i)
    {
        if (config->Astronauts()[i] != nullptr && !IsSuperLegendaryAstronaut(*config, i) &&
            !IsExistingProductAstronaut(i))
        {
            candidates.push_back(i);
        }
    }
    if (candidates.empty())
    {
        return -1;
    }
    // The platform's uniform source, not the session's generator.
    static engine::Random platform;
    return candidates[static_cast<std::size_t>(platform.Range(0, static_cast<int>(candidates.size())))];
}

// An index out of range or an empty entry answers false, so false alone does not prove that the
// astronaut exists.
bool StoreSystem::IsSuperLegendaryAstronaut(const Data::GameConfig& gameConfig, int newAstronaut) const
{
    const auto& astronauts = gameConfig.Astronauts();
    return newAstronaut >= 0 && static_cast<std::size_t>(newAstronaut) < astronauts.size() &&
           astronauts[newAstronaut] != nullptr &&
           astronauts[newAstronaut]->Rarity() == Data::Astronauts::RarityType::SuperLegendary;
}

// Counts a slot's astronaut whether or not the slot's offer is running.
bool StoreSystem::IsExistingProductAstronaut(int newAstronaut)
{
    for (auto& slot : _state->AstronautProductStates())
    {
        if (slot->AstronautNumber() == newAstronaut)
        {
            return true;
        }
    }
    return false;
}

void StoreSystem::PlaySound(UISoundType sound) const
{
    // A player that was set replaces the registry's sound player; the early return keeps a sound
    // from playing twice.
    if (_playSound)
    {
        _playSound(sound);
        return;
    }
    if (auto* player = _services != nullptr ? _services->Resolve<SoundSystem::SoundSystemBankManager>() : nullptr)
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

void StoreSystem::DebugLog(const std::string& message) { engine::Log::Info("#Logger# " + message); }
} // namespace Dravik::Store
