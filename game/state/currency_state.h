// The saved state of a currency pack (relics or cash).
#pragma once

#include "game/data/store/currency_product_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
// Ties a saved store entry to its currency product through the shared base, which holds the
// product and its prefix. Only the prefix is written and read here, so the amount comes from the
// product definition at each call.
class CurrencyState : public ReferencedProductState<Data::Store::CurrencyProductData>
{
public:
    static constexpr const char* Key = "CPID";
    CurrencyState(Data::Store::CurrencyProductData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit CurrencyState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        OnAfterDeserialize();
    }

    // Without a product the pack is worth 0.
    int Amount() override { return Product() != nullptr ? Product()->Amount() : 0; }

protected:
    void WriteFields(Json& out) const override { WritePrefix(out); }
    void ReadFields(const Json& in) override { ReadPrefix(in); }
};
} // namespace Dravik::State
