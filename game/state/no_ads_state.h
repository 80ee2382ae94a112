// The saved state of the no-ads product. Its product is not restored after loading; ReInitStore re-links it.
#pragma once

#include "game/data/store/no_ads_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
class NoAdsState : public ReferencedProductState<Data::Store::NoAdsData>
{
public:
    static constexpr const char* Key = "NADID";
    explicit NoAdsState(Data::Store::NoAdsData* product) : ReferencedProductState(Key, product, {}) {}
    explicit NoAdsState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix)) {}

    int Amount() override { return 0; }
    void OnAfterDeserialize() override {}
    void Relink(Data::Store::NoAdsData* product) { _product = product; }

protected:
    void WriteFields(Json& out) const override { WritePrefix(out); }
    void ReadFields(const Json& in) override { ReadPrefix(in); }
};
} // namespace Dravik::State
