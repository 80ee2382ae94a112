// The store's part of the saved game: one state per product of each family, entry i belonging to product i of
// the matching configuration list, and the first-login stamp the offer scheduler counts from.
#pragma once

#include "game/state/astronaut_product_state.h"
#include "game/state/currency_state.h"
#include "game/state/free_relics_state.h"
#include "game/state/no_ads_state.h"
#include "game/state/package_state.h"
#include "game/state/science_points_state.h"
#include "game/state/sl_astronaut_package_state.h"

#include <memory>
#include <vector>

namespace engine
{
class IClock;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::State
{
class StoreState
{
public:
    using Json = nlohmann::ordered_json;
    template <class T> using List = std::vector<std::unique_ptr<T>>;

    List<CurrencyState>& CurrencyProductStates() { return currencyProductStates; }
    List<PackageState>& PackageProductState() { return packageProductState; }
    List<FreeRelicsState>& FreeRelicsStates() { return freeRelicsStates; }
    List<SciencePointsState>& SciencePointsStates() { return sciencePointsStates; }
    List<AstronautProductState>& AstronautProductStates() { return astronautProductStates; }
    List<SLAstronautPackageState>& SLAstronautPackageStates() { return slAstronautPackageStates; }
    List<NoAdsState>& NoAdsProductState() { return noAdsProductState; }

    // An unreadable stamp is logged and read as the zero date-time.
    Utils::DateTime GetFirstLoginTime() { return ProductState::ReadStamp(firstLogin, "firstLogin"); }
    void SetFirstLoginTime(const engine::IClock* clock = nullptr);

    // New game: stamps the first login, then one new state per product of every family, in list order.
    void InitStore(const Data::GameConfig& config, const engine::IClock* clock = nullptr);
    // Loaded game: re-points entry i of each family at product i and the family's current timing (flags, times
    // and extra fields kept), then appends a state for every product beyond the saved list.
    void ReInitStore(const Data::GameConfig& config);

    Json ToJson();
    // Reads the saved record; product references are resolved through the registered serializer. A field of the
    // wrong kind, a list entry that is not a product state or an unreadable reference is an engine::DataError.
    static StoreState FromJson(const Json& in);

    List<CurrencyState> currencyProductStates;
    List<PackageState> packageProductState;
    List<FreeRelicsState> freeRelicsStates;
    List<SciencePointsState> sciencePointsStates;
    List<AstronautProductState> astronautProductStates;
    List<SLAstronautPackageState> slAstronautPackageStates;
    List<NoAdsState> noAdsProductState;
    std::string firstLogin;
};
} // namespace Dravik::State
