/*
 * Loads a package with its tier and passes remote configuration on to its contents. Read fills the
 * shared product fields, the product references and the tier. ApplyRemoteConfigValues walks those
 * references and updates the currency products among them.
 */
#include "game/data/store/package_product_data.h"

#include "game/data/store/currency_product_data.h"

#include <typeinfo>

namespace Dravik::Data::Store
{
namespace
{
// Exact class: only relic and cash packs read remote amounts.
void ApplyToCurrencyProducts(const std::vector<engine::AssetRef<SingleProductData>>& products,
                             const engine::RemoteConfig& remote)
{
    for (const engine::AssetRef<SingleProductData>& product : products)
    {
        SingleProductData* single = product.Get();
        // The null test comes first because typeid on a dereferenced null pointer throws
        // std::bad_typeid. The exact match is also what makes the static_cast below valid.
        if (single != nullptr && typeid(*single) == typeid(CurrencyProductData))
        {
            static_cast<CurrencyProductData*>(single)->ApplyRemoteConfigValues(remote);
        }
    }
}
} // namespace

void PackageProductData::ApplyRemoteConfigValues(const engine::RemoteConfig& remote)
{
    ApplyToCurrencyProducts(products, remote);
    StoreProductData::ApplyRemoteConfigValues(remote);
}

void PackageProductData::Read(const engine::FieldReader& in)
{
    ReadProduct(in);
    in.RefList("products", products);
    // A missing tier takes the same path as a written "Starter". Matching is case-sensitive, so
    // "epic" is rejected.
    std::string tier = in.Optional<std::string>("_shipType", "Starter");
    if (tier == "Starter")
    {
        _shipType = Type::Starter;
    }
    else if (tier == "Epic")
    {
        _shipType = Type::Epic;
    }
    else if (tier == "Legendary")
    {
        _shipType = Type::Legendary;
    }
    else
    {
        in.Fail("_shipType", "must be Starter, Epic or Legendary, got \"" + tier + "\"");
    }
}
} // namespace Dravik::Data::Store
