/*
 * Reads the fields single products share on top of the base store fields; the effect and the
 * sprite may be missing and are then empty.
 */
#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
void SingleProductData::ReadSingle(const engine::FieldReader& in)
{
    ReadProduct(in);
    storeMenuEffects = in.Optional<std::string>("storeMenuEffects", {});
    sprite = in.Optional<std::string>("sprite", {});
}
} // namespace Dravik::Data::Store
