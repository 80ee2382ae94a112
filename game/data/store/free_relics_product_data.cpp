/*
 * Loads the lower and upper amount of a free relics product, which remote values can later
 * replace.
 */
#include "game/data/store/free_relics_product_data.h"

#include "engine/device/remote_config.h"

namespace Dravik::Data::Store
{
void FreeRelicsProductData::ApplyRemoteConfigValues(const engine::RemoteConfig& remote)
{
    // The keys are fixed and not built from the asset's name, so products of this type share one
    // range.
    minAmount = remote.GetInt("FreeRelicsMin");
    maxAmount = remote.GetInt("FreeRelicsMax");
}

void FreeRelicsProductData::Read(const engine::FieldReader& in)
{
    ReadSingle(in);
    minAmount = in.Optional<int>("minAmount", 0);
    maxAmount = in.Optional<int>("maxAmount", 0);
}
} // namespace Dravik::Data::Store
