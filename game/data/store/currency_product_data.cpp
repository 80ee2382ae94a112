/*
 * Loads a currency pack from a record and lets the remote configuration replace its amount.
 */
#include "game/data/store/currency_product_data.h"

#include "engine/device/remote_config.h"

namespace Dravik::Data::Store
{
void CurrencyProductData::ApplyRemoteConfigValues(const engine::RemoteConfig& remote)
{
    currencyAmount = remote.GetInt(AssetName());
    StoreProductData::ApplyRemoteConfigValues(remote);
}

void CurrencyProductData::Read(const engine::FieldReader& in)
{
    ReadSingle(in);
    std::string type = in.Required<std::string>("currencyType");
    // The text must match exactly, so "relics" in lower case is rejected.
    if (type == "Relics")
    {
        currencyType = Store::CurrencyType::Relics;
    }
    else if (type == "Money")
    {
        currencyType = Store::CurrencyType::Money;
    }
    else
    {
        in.Fail("currencyType", "must be Relics or Money, got \"" + type + "\"");
    }
    // May be left out of the record, since ApplyRemoteConfigValues overwrites it.
    currencyAmount = in.Optional<int>("currencyAmount", 0);
}
} // namespace Dravik::Data::Store
