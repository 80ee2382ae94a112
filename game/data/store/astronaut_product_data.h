// Astronaut cards for sale (or inside a super-legendary package, for the astronaut at a fixed position).
#pragma once

#include "game/data/store/single_product_data.h"

namespace Dravik::Data::Store
{
class AstronautProductData : public SingleProductData
{
public:
    int Amount() const { return amount; }
    int Cost() const { return cost; }
    int AstronautSequenceNumber() const { return astronautSequenceNumber; }

    void Read(const engine::FieldReader& in);

private:
    int amount = 0;
    int cost = 0;
    int astronautSequenceNumber = 0;
};
} // namespace Dravik::Data::Store
