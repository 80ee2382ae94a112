#include "game/data/ingredient_quantity_data.h"

#include <limits>

namespace Dravik::Data
{
IngredientQuantityData::IngredientQuantityData(IngredientData* ingredient, std::uint64_t quantity)
    : _quantity(quantity), _ingredient(ingredient != nullptr ? ingredient->AssetName() : std::string(), ingredient)
{
}

std::uint64_t IngredientQuantityData::Quantity() const
{
    float product = QuantityX * static_cast<float>(_quantity);
    // Below 1 (and NaN) is 1: a recipe never asks for nothing. The float-to-integer conversion is only defined
    // inside the target's range, hence the upper clamp.
    if (!(product >= 1.0f))
    {
        return 1;
    }
    constexpr float limit = static_cast<float>(std::numeric_limits<std::uint64_t>::max());
    if (product >= limit)
    {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(product);
}

void IngredientQuantityData::Read(const engine::FieldReader& in)
{
    _quantity = in.Required<std::uint64_t>("_quantity");
    in.Ref("_ingredient", _ingredient);
}
} // namespace Dravik::Data
