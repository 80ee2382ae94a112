// What choosing a store product gives the player. Products are granted when chosen, with no payment (science
// points and astronaut cards are paid in relics by the store before it calls here). Every grant reports whether
// it granted: a refused one changes nothing, so its caller plays no success sound, raises no purchase event and
// does not save.
#pragma once

#include <string>
#include <vector>

class IStoreAnalytics;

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
class GameState;
class ProductState;
class StoreState;
} // namespace Dravik::State
namespace Dravik::Data::Store
{
class StoreProductData;
class PackageProductData;
class ShipProductData;

struct GrantContext
{
    State::GameState* state = nullptr;
    Events::GameEvents* events = nullptr;
    IStoreAnalytics* analytics = nullptr;  // none: no analytics events
    const engine::IClock* clock = nullptr; // none: the system clock

    // GameState, GameEvents, IStoreAnalytics and engine::IClock from the registry.
    static GrantContext From(Corvane::Services::ServiceLocator& services);
};

class ProductGrants
{
public:
    // `holder` is the state through which the player chose the product: its own, or that of the package that
    // contains it. The behaviour is chosen by the product's exact class.
    static bool BuyProduct(StoreProductData& product, State::ProductState* holder, const GrantContext& context);

    // The ship's factors that improve on the plain ship, as "{0}" texts, in the order mine rate, ship speed,
    // cargo, craft time, smelt time. Speed-like factors improve above 1; the two times improve below 1, so a
    // time factor of 0.8 is listed and one of 1.5 is not.
    static std::vector<std::string> GetUpgradeStringList(const ShipProductData& product);

    // Whether a later package of the store's package list was already bought or offer-bought.
    static bool IsABetterProductAlreadyPurchased(const PackageProductData& package, State::StoreState& store);
};
} // namespace Dravik::Data::Store
