// Science points for sale in relics.
#pragma once

#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class SciencePointsProductData : public SingleProductData
{
public:
    int Amount() const { return amount; }
    int Cost() const { return cost; }
    int PackageNo() const { return packageNo; } // 0 to 2

    void Read(const engine::FieldReader& in);

private:
    int amount = 0;
    int cost = 0;
    int packageNo = 0;
};
} // namespace Dravik::Data::Store
