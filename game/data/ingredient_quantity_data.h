// One ingredient row of a recipe (or of a research cost): a resource and how many units of it.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/ingredient_data.h"

#include <cstdint>

namespace Dravik::Data
{
class IngredientQuantityData
{
public:
    IngredientQuantityData() = default;
    IngredientQuantityData(IngredientData* ingredient, std::uint64_t quantity);

    // Stamped from the state's smelter or crafter quantity multiplier.
    float QuantityX = 1.0f;

    // QuantityX × base quantity in single precision, truncated; never below 1.
    std::uint64_t Quantity() const;
    std::uint64_t BaseQuantity() const { return _quantity; }
    IngredientData* Ingredient() const { return _ingredient.Get(); }

    void Read(const engine::FieldReader& in);

private:
    std::uint64_t _quantity = 0;
    engine::AssetRef<IngredientData> _ingredient;
};
} // namespace Dravik::Data
