/*
 * Loads an astronaut card product: the shared fields through ReadSingle, then its own, of which
 * only the amount is mandatory.
 */
#include "game/data/store/astronaut_product_data.h"

namespace Dravik::Data::Store
{
void AstronautProductData::Read(const engine::FieldReader& in)
{
    ReadSingle(in);
    amount = in.Required<int>("amount");
    cost = in.Optional<int>("cost", 0);
    astronautSequenceNumber = in.Optional<int>("astronautSequenceNumber", 0);
}
} // namespace Dravik::Data::Store
