// A ship change, sold inside packages.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/ship_data.h"
#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class ShipProductData : public SingleProductData
{
public:
    ShipData* Ship() const { return ship.Get(); }

    void Read(const engine::FieldReader& in);

private:
    engine::AssetRef<ShipData> ship;
};
} // namespace Dravik::Data::Store
