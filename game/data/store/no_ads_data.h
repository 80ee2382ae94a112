// The no-ads product.
#pragma once

#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class NoAdsData : public SingleProductData
{
public:
    void Read(const engine::FieldReader& in) { ReadSingle(in); }
};
} // namespace Dravik::Data::Store
