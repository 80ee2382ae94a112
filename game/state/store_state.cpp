/*
 * Builds, saves and restores the store's product states, family by family. A new game uses
 * InitStore, which stamps the first login and lets ReInitStore create the states from empty lists.
 * A loaded game uses FromJson and then ReInitStore, which links saved states to current products
 * and adds the missing ones. States and products are paired by position alone, so a configuration
 * list must keep its order between saves, with new products added at the end.
 */
#include "game/state/store_state.h"

#include "game/config/game_config.h"
#include "game/state/ad_stamp.h"

namespace Dravik::State
{
namespace
{
// The two loops split the products at the number of saved states. With 3 states and 5 products,
// states 0 to 2 are re-linked and 3 and 4 are created. With more states than products, the surplus
// stays as loaded.
template <class TState, class TData>
void Relink(StoreState::List<TState>& states, const std::vector<TData*>& products,
            const Data::Store::SpecialOfferConfig& config)
{
    for (std::size_t i = 0; i < states.size() && i < products.size(); ++i)
    {
        states[i]->Relink(products[i], config);
    }
    for (std::size_t i = states.size(); i < products.size(); ++i)
    {
        states.push_back(std::make_unique<TState>(products[i], config));
    }
}

template <class TState> StoreState::Json WriteList(StoreState::List<TState>& states)
{
    StoreState::Json out = StoreState::Json::array();
    for (auto& state : states)
    {
        out.push_back(state->ToJson());
    }
    return out;
}

// Appends to the list without clearing it, so it expects an empty one, as FromJson passes.
template <class TState> void ReadList(const StoreState::Json& in, const char* name, StoreState::List<TState>& out)
{
    const StoreState::Json* list = JsonFields::Array(in, name);
    if (list == nullptr)
    {
        return;
    }
    for (const auto& entry : *list)
    {
        // Entry i belongs to product i: dropping one would hand its flags to the next product.
        if (!entry.is_object())
        {
            JsonFields::Fail(name, "a list of product states");
        }
        std::string prefix;
        // The prefix is read ahead of the rest because the constructor needs it to find the
        // product; ReadJson then takes the remaining fields from the same entry.
        JsonFields::Read(entry, "_productPrefix", prefix);
        auto state = std::make_unique<TState>(prefix);
        state->ReadJson(entry);
        out.push_back(std::move(state));
    }
}
} // namespace

void StoreState::SetFirstLoginTime(const engine::IClock* clock)
{
    firstLogin = Utils::DateTimeParser::GetDateTimeString(AdStamp::Now(clock));
}

// Expects empty lists: entries already present would be re-linked and keep their flags instead of
// starting afresh.
void StoreState::InitStore(const Data::GameConfig& config, const engine::IClock* clock)
{
    SetFirstLoginTime(clock);
    ReInitStore(config);
}

void StoreState::ReInitStore(const Data::GameConfig& config)
{
    Relink(currencyProductStates, config.CurrencyProduct(), config.CurrencyConfig());
    Relink(packageProductState, config.PackagesProduct(), config.PackageConfig());
    Relink(freeRelicsStates, config.FreeRelicsProduct(), config.FreeRelicsConfig());
    Relink(sciencePointsStates, config.SciencePointsProduct(), config.SciencePointsConfig());
    Relink(astronautProductStates, config.AstronautProduct(), config.AstronautConfig());
    Relink(slAstronautPackageStates, config.SLAstronautProduct(), config.SLAstronautConfig());
    // The no-ads family has no timing configuration. Its states take the product alone, so the
    // shared template does not fit and the same two loops are written out here.
    const auto& noAds = config.NoAdsProduct();
    for (std::size_t i = 0; i < noAdsProductState.size() && i < noAds.size(); ++i)
    {
        noAdsProductState[i]->Relink(noAds[i]);
    }
    for (std::size_t i = noAdsProductState.size(); i < noAds.size(); ++i)
    {
        noAdsProductState.push_back(std::make_unique<NoAdsState>(noAds[i]));
    }
}

StoreState::Json StoreState::ToJson()
{
    Json out = Json::object();
    out["currencyProductStates"] = WriteList(currencyProductStates);
    out["packageProductState"] = WriteList(packageProductState);
    out["freeRelicsStates"] = WriteList(freeRelicsStates);
    out["sciencePointsStates"] = WriteList(sciencePointsStates);
    out["astronautProductStates"] = WriteList(astronautProductStates);
    out["slAstronautPackageStates"] = WriteList(slAstronautPackageStates);
    out["noAdsProductState"] = WriteList(noAdsProductState);
    out["firstLogin"] = firstLogin;
    return out;
}

StoreState StoreState::FromJson(const Json& in)
{
    StoreState state;
    if (!in.is_object())
    {
        // A record that is not an object, such as null, gives empty lists and an empty stamp.
        // ReInitStore can then create the states but does not set firstLogin.
        return state;
    }
    ReadList(in, "currencyProductStates", state.currencyProductStates);
    ReadList(in, "packageProductState", state.packageProductState);
    ReadList(in, "freeRelicsStates", state.freeRelicsStates);
    ReadList(in, "sciencePointsStates", state.sciencePointsStates);
    ReadList(in, "astronautProductStates", state.astronautProductStates);
    ReadList(in, "slAstronautPackageStates", state.slAstronautPackageStates);
    ReadList(in, "noAdsProductState", state.noAdsProductState);
    JsonFields::Read(in, "firstLogin", state.firstLogin);
    return state;
}
} // namespace Dravik::State
