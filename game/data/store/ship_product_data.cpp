/*
 * Loads a ship product: the common single-product fields, then the reference to its ship.
 */
#include "game/data/store/ship_product_data.h"

namespace Dravik::Data::Store
{
void ShipProductData::Read(const engine::FieldReader& in)
{
    ReadSingle(in);
    in.Ref("ship", ship);
}
} // namespace Dravik::Data::Store
