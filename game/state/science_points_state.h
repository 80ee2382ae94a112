// The saved state of a science-points product.
#pragma once

#include "game/data/store/science_points_product_data.h"
#include "game/state/referenced_product_state.h"

namespace Dravik::State
{
// Adds no saved fields of its own: only the product reference is written, and the amount is read
// from the linked product each time.
class SciencePointsState : public ReferencedProductState<Data::Store::SciencePointsProductData>
{
public:
    static constexpr const char* Key = "SPPID";
    SciencePointsState(Data::Store::SciencePointsProductData* product, const Data::Store::SpecialOfferConfig& config)
        : ReferencedProductState(Key, product, config)
    {
    }
    explicit SciencePointsState(std::string productPrefix) : ReferencedProductState(std::move(productPrefix))
    {
        // Resolves the prefix at once, so a state built from a save has its product before
        // ReadFields runs. An empty prefix leaves it unlinked.
        OnAfterDeserialize();
    }

    int Amount() override { return Product() != nullptr ? Product()->Amount() : 0; }

protected:
    void WriteFields(Json& out) const override { WritePrefix(out); }
    void ReadFields(const Json& in) override { ReadPrefix(in); }
};
} // namespace Dravik::State
