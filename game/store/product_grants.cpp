/*
 * Grants store products by sending each one to a helper for its class, which changes the wallet,
 * the astronauts or flags in the game state and marks the holder. A package's helper calls
 * BuyProduct again for each product inside and passes its own state along as holder. Helpers for
 * products that can sit in a package therefore look at the holder's class to learn whether they
 * run inside one. The remaining functions answer questions about a ship's factors and about
 * packages already bought.
 */
#include "game/store/product_grants.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/core/wallet.h"
#include "game/data/store/astronaut_product_data.h"
#include "game/data/store/currency_product_data.h"
#include "game/data/store/free_relics_product_data.h"
#include "game/data/store/no_ads_data.h"
#include "game/data/store/package_product_data.h"
#include "game/data/store/science_points_product_data.h"
#include "game/data/store/ship_product_data.h"
#include "game/data/store/sl_astronaut_package_data.h"
#include "game/state/ad_stamp.h"
#include "game/state/game_state.h"
#include "game/state/store_state.h"
#include "game/store/i_store_analytics.h"

#include <charconv>
#include <typeinfo>

namespace Dravik::Data::Store
{
namespace
{
using State::ProductState;

// Compares the dynamic type exactly: an object of a class derived from T doesn't match, as it
// would with dynamic_cast.
template <class T> bool Is(const StoreProductData& product) { return typeid(product) == typeid(T); }
template <class T> bool HolderIs(const ProductState* holder)
{
    // The null test must come first, since typeid on a dereferenced null pointer to a polymorphic
    // class throws std::bad_typeid.
    return holder != nullptr && typeid(*holder) == typeid(T);
}

// The base grant: the holder counts as offer-bought and a running offer window of it ends.
void Base(ProductState* holder)
{
    if (holder == nullptr)
    {
        return;
    }
    holder->SetIsSpecialOfferPurchased(true);
    holder->SetTimeOfActivation(ProductState::ZeroDateTime());
}

bool Contents(const std::vector<engine::AssetRef<SingleProductData>>& products, ProductState* holder,
              const GrantContext& context)
{
    bool granted = false;
    for (const auto& entry : products)
    {
        // Entries that yield no product are skipped, and the rest are still granted.
        if (SingleProductData* product = entry.Get())
        {
            // The call stands left of the || so that it runs for every product; the other way
            // round, the first success would short-circuit the rest away.
            granted = ProductGrants::BuyProduct(*product, holder, context) || granted;
        }
    }
    return granted;
}

bool Currency(CurrencyProductData& product, ProductState* holder, const GrantContext& context)
{
    const CurrencyType type = product.CurrencyType();
    if (type != CurrencyType::Money && type != CurrencyType::Relics)
    {
        engine::Log::Error("CurrencyProductData.BuyProduct: unknown currency type of " + product.AssetName());
        return false;
    }
    State::WalletState& wallet = context.state->Wallet;
    // The gain is tested before Base runs, so a refused amount leaves the holder unmarked and its
    // offer window running. The test uses the balance that the type selects, as the gain below
    // does.
    const bool acceptable = type == CurrencyType::Money
                                ? Core::Wallet::IsAcceptableGain(wallet.SoftCurrency, product.Amount())
                                : Core::Wallet::IsAcceptableGain(wallet.HardCurrency, product.Amount());
    if (!acceptable)
    {
        engine::Log::Error(Core::Wallet::RefusedGain);
        return false;
    }
    // Inside a package the package's own grant has already run the base on its state.
    if (!HolderIs<State::PackageState>(holder) && !HolderIs<State::SLAstronautPackageState>(holder))
    {
        Base(holder);
    }
    return type == CurrencyType::Money ? Core::Wallet::Gain(wallet, product.Amount())
                                       : Core::Wallet::GainHC(wallet, static_cast<float>(product.Amount()));
}

bool Package(PackageProductData& product, ProductState* holder, const GrantContext& context)
{
    // Must stay ahead of Base, which sets one of the two marks tested here and would make every
    // purchase through a holder look like a repeat.
    if (holder != nullptr && (holder->IsPurchased() || holder->IsSpecialOfferPurchased()))
    {
        return false;
    }
    Base(holder);
    Contents(product.Products(), holder, context);
    // Hides the bought package from the store, which also makes the package offer pass skip it.
    if (auto* package = dynamic_cast<State::PackageState*>(holder))
    {
        package->SetIsPackageShownInStore(false);
    }
    return true;
}

bool SLPackage(SLAstronautPackageData& product, ProductState* holder, const GrantContext& context)
{
    Base(holder);
    Contents(product.Products(), holder, context);
    if (holder != nullptr)
    {
        // Base sets only the offer mark; this adds the purchase mark. Unlike Package, this grant
        // doesn't test either mark beforehand.
        holder->SetIsPurchased(true);
    }
    return true;
}

bool FreeRelics(ProductState* holder, const GrantContext& context)
{
    if (holder == nullptr)
    {
        return false;
    }
    // Kept in a local because the holder's amount is reset below, before analytics reports it.
    const int amount = holder->Amount();
    // An amount of 0 or less is refused, so an empty slot isn't marked as collected and its window
    // goes on.
    if (!Core::Wallet::IsAcceptableGain(context.state->Wallet.HardCurrency, amount) || amount <= 0)
    {
        return false;
    }
    Base(holder);
    Core::Wallet::GainHC(context.state->Wallet, static_cast<float>(amount));
    if (auto* relics = dynamic_cast<State::FreeRelicsState*>(holder))
    {
        relics->ResetFreeRelicsAmount();
    }
    // Replaces the planned end with the moment of collection, so the interval starts early: for a
    // window from 12:00 to 13:00 collected at 12:10, an interval of 3600 ends at 13:10 instead of
    // 14:00.
    holder->SetLastTimeSpecialOfferActive(State::AdStamp::Now(context.clock));
    if (context.analytics != nullptr)
    {
        context.analytics->LogEarnHC(holder->ProductData()->AssetName(), static_cast<float>(amount));
        context.analytics->LogFreeRelicsCollected();
    }
    return true;
}

bool SciencePoints(ProductState* holder, const GrantContext& context)
{
    if (holder == nullptr)
    {
        return false;
    }
    Base(holder);
    Core::Wallet::GainSciencePoints(context.state->Wallet, holder->Amount());
    // As with free relics, the interval is counted from the purchase.
    holder->SetLastTimeSpecialOfferActive(State::AdStamp::Now(context.clock));
    if (context.events != nullptr)
    {
        context.events->Store.OnSciencePointsPurchased();
    }
    return true;
}

bool Astronaut(AstronautProductData& product, ProductState* holder, const GrantContext& context)
{
    // Astronaut and card count come from the product inside an astronaut package, and from the
    // slot's state when a store slot was chosen. With any other holder the index stays -1 and the
    // grant is refused below.
    int index = -1;
    int cards = 0;
    if (HolderIs<State::SLAstronautPackageState>(holder))
    {
        index = product.AstronautSequenceNumber();
        cards = product.Amount();
    }
    else if (auto* slot = dynamic_cast<State::AstronautProductState*>(holder);
             slot != nullptr && HolderIs<State::AstronautProductState>(holder))
    {
        index = slot->AstronautNumber();
        cards = slot->Amount();
    }
    auto& astronauts = context.state->Astronauts;
    // The negative test comes first, because -1 cast to size_t would be a huge number. An index of
    // 0 means the first astronaut, and an empty entry is refused too.
    if (index < 0 || static_cast<std::size_t>(index) >= astronauts.size() || astronauts[index] == nullptr)
    {
        return false;
    }
    astronauts[index]->GainCards(cards);
    return true;
}

bool NoAds(ProductState* holder, const GrantContext& context)
{
    // A package has already run the base on this holder before granting its contents.
    if (!HolderIs<State::PackageState>(holder))
    {
        Base(holder);
    }
    if (holder != nullptr)
    {
        // Inside a package the holder is the package's own state, so this marks the whole package
        // as purchased and Package refuses it from then on.
        holder->SetIsPurchased(true);
    }
    context.state->RemoveAds = true;
    if (context.events != nullptr)
    {
        context.events->Store.OnRemoveAdsPurchased();
    }
    return true;
}

bool Ship(ShipProductData& product, const GrantContext& context)
{
    if (product.Ship() == nullptr)
    {
        return false;
    }
    if (context.events != nullptr)
    {
        // The ship is handed to the event's listeners; no state is changed here.
        context.events->Store.OnShipBought(product.Ship());
    }
    return true;
}

std::string General(float value)
{
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float,
    // independent of the locale: 1.25 gives "1.25" and 2.0 gives "2". Such a text fits the buffer,
    // so the error code isn't read.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}
} // namespace

GrantContext GrantContext::From(Corvane::Services::ServiceLocator& services)
{
    return GrantContext{services.Resolve<State::GameState>(), services.Resolve<Events::GameEvents>(),
                        services.Resolve<IStoreAnalytics>(), services.Resolve<engine::IClock>()};
}

bool ProductGrants::BuyProduct(StoreProductData& product, State::ProductState* holder, const GrantContext& context)
{
    // Only the game state is required; the helpers test events and analytics for null before using
    // them.
    if (context.state == nullptr)
    {
        engine::Log::Error("BuyProduct: no game state");
        return false;
    }
    // The exact class tests exclude one another, so their order doesn't matter and each
    // static_cast matches the object's real type.
    if (Is<CurrencyProductData>(product))
    {
        return Currency(static_cast<CurrencyProductData&>(product), holder, context);
    }
    if (Is<PackageProductData>(product))
    {
        return Package(static_cast<PackageProductData&>(product), holder, context);
    }
    if (Is<SLAstronautPackageData>(product))
    {
        return SLPackage(static_cast<SLAstronautPackageData&>(product), holder, context);
    }
    if (Is<FreeRelicsProductData>(product))
    {
        return FreeRelics(holder, context);
    }
    if (Is<SciencePointsProductData>(product))
    {
        return SciencePoints(holder, context);
    }
    if (Is<AstronautProductData>(product))
    {
        return Astronaut(static_cast<AstronautProductData&>(product), holder, context);
    }
    if (Is<NoAdsData>(product))
    {
        return NoAds(holder, context);
    }
    if (Is<ShipProductData>(product))
    {
        return Ship(static_cast<ShipProductData&>(product), context);
    }
    // A product of no known kind only ends its offer window, as the base does.
    Base(holder);
    return false;
}

std::vector<std::string> ProductGrants::GetUpgradeStringList(const ShipProductData& product)
{
    std::vector<std::string> texts;
    const ShipData* ship = product.Ship();
    if (ship == nullptr)
    {
        return texts;
    }
    for (float factor : {ship->MineRate(), ship->ShipSpeed(), ship->ShipCargo()})
    {
        // A factor of exactly 1 changes nothing and is left out here and below: rates of 1.5, 1
        // and 2 give "1.5" and "2".
        if (factor > 1.0f)
        {
            texts.push_back(General(factor));
        }
    }
    // Time factors shorten the work when they are below 1.
    for (float factor : {ship->CraftTime(), ship->SmeltTime()})
    {
        if (factor < 1.0f)
        {
            texts.push_back(General(factor));
        }
    }
    return texts;
}

bool ProductGrants::IsABetterProductAlreadyPurchased(const PackageProductData& package, State::StoreState& store)
{
    auto& states = store.PackageProductState();
    // The search starts behind the given package: at index 1 of 4, entries 2 and 3 are examined.
    // If the package isn't in the list, this stays 0 and the whole list is examined.
    std::size_t first = 0;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i]->ProductData() == &package)
        {
            first = i + 1;
            break;
        }
    }
    for (std::size_t i = first; i < states.size(); ++i)
    {
        if (states[i]->IsPurchased() || states[i]->IsSpecialOfferPurchased())
        {
            return true;
        }
    }
    return false;
}
} // namespace Dravik::Data::Store
