/*
 * Supplies the defaults for store products: a remote-configuration hook that does nothing unless
 * overridden, and a reader for the shared fields, of which only _name must be present.
 */
#include "game/data/store/store_product_data.h"

namespace Dravik::Data::Store
{
void StoreProductData::ApplyRemoteConfigValues(const engine::RemoteConfig&) {}

void StoreProductData::ReadProduct(const engine::FieldReader& in)
{
    _productID = in.Optional<std::string>("_productID", {});
    _name = in.Required<std::string>("_name");
    _specialOfferID = in.Optional<std::string>("_specialOfferID", {});
}
} // namespace Dravik::Data::Store
