/*
 * Loads a package's product references and, when remote configuration is applied, forwards it to
 * those that are exactly CurrencyProductData.
 */
#include "game/data/store/sl_astronaut_package_data.h"

#include "game/data/store/currency_product_data.h"

#include <typeinfo>

namespace Dravik::Data::Store
{
void SLAstronautPackageData::ApplyRemoteConfigValues(const engine::RemoteConfig& remote)
{
    // Exact class: only relic and cash packs read remote amounts.
    for (const engine::AssetRef<SingleProductData>& product : products)
    {
        SingleProductData* single = product.Get();
        // Null has to be ruled out before typeid, which throws std::bad_typeid for a dereferenced
        // null pointer.
        if (single != nullptr && typeid(*single) == typeid(CurrencyProductData))
        {
            static_cast<CurrencyProductData*>(single)->ApplyRemoteConfigValues(remote);
        }
    }
    StoreProductData::ApplyRemoteConfigValues(remote);
}

void SLAstronautPackageData::Read(const engine::FieldReader& in)
{
    ReadProduct(in);
    in.RefList("products", products);
}
} // namespace Dravik::Data::Store
