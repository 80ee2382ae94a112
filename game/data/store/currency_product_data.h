// A pack of relics or cash; the amount comes from the remote key equal to the asset's name.
#pragma once

#include "game/data/store/currency_type.h"
#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class CurrencyProductData : public SingleProductData
{
public:
    Store::CurrencyType CurrencyType() const { return currencyType; }
    int Amount() const { return currencyAmount; }

    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) override;

    void Read(const engine::FieldReader& in);

private:
    Store::CurrencyType currencyType = Store::CurrencyType::Relics;
    int currencyAmount = 0;
};
} // namespace Dravik::Data::Store
