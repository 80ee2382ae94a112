// A super-legendary astronaut package.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/store/single_product_data.h"

#include <vector>

namespace Dravik::Data::Store
{
class SLAstronautPackageData : public StoreProductData
{
public:
    const std::vector<engine::AssetRef<SingleProductData>>& Products() const { return products; }

    // The relic packs it contains read their amounts.
    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) override;

    void Read(const engine::FieldReader& in);

private:
    std::vector<engine::AssetRef<SingleProductData>> products;
};
} // namespace Dravik::Data::Store
