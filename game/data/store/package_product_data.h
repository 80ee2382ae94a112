// A package of single products, of one tier.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/store/single_product_data.h"

#include <vector>

namespace Dravik::Data::Store
{
class PackageProductData : public StoreProductData
{
public:
    enum class Type
    {
        Starter = 0,
        Epic = 1,
        Legendary = 2,
    };

    const std::vector<engine::AssetRef<SingleProductData>>& Products() const { return products; }
    Type ShipType() const { return _shipType; }

    // The relic packs it contains read their amounts.
    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) override;

    void Read(const engine::FieldReader& in);

private:
    std::vector<engine::AssetRef<SingleProductData>> products;
    Type _shipType = Type::Starter;
};
} // namespace Dravik::Data::Store
