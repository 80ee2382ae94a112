// The free relics gift; its range comes from the remote keys "FreeRelicsMin" and "FreeRelicsMax".
#pragma once

#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class FreeRelicsProductData : public SingleProductData
{
public:
    int MinAmount() const { return minAmount; }
    int MaxAmount() const { return maxAmount; }

    void ApplyRemoteConfigValues(const engine::RemoteConfig& remote) override;

    void Read(const engine::FieldReader& in);

private:
    int minAmount = 0;
    int maxAmount = 0;
};
} // namespace Dravik::Data::Store
