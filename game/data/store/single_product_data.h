// Base of the products that can stand alone or inside a package.
#pragma once

#include "game/data/store/store_product_data.h"

namespace Dravik::Data::Store
{
class SingleProductData : public StoreProductData
{
public:
    const std::string& StoreMenuEffects() const { return storeMenuEffects; }
    const std::string& Sprite() const { return sprite; }

protected:
    SingleProductData() = default;
    void ReadSingle(const engine::FieldReader& in);

    std::string storeMenuEffects; // optional prefab id of an effect over the image
    std::string sprite;
};
} // namespace Dravik::Data::Store
