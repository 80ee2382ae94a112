/*
 * Loads a science points product: the common single-product fields, a required amount and cost,
 * and an optional package number.
 */
#include "game/data/store/science_points_product_data.h"

namespace Dravik::Data::Store
{
void SciencePointsProductData::Read(const engine::FieldReader& in)
{
    ReadSingle(in);
    amount = in.Required<int>("amount");
    cost = in.Required<int>("cost");
    packageNo = in.Optional<int>("packageNo", 0);
    // The default of 0 passes; 3 or -1 is reported on the field.
    if (packageNo < 0 || packageNo > 2)
    {
        in.Fail("packageNo", "must be 0, 1 or 2");
    }
}
} // namespace Dravik::Data::Store
