// Base of the produced resources: what a batch consumes, how long it takes and what one unit is worth.
#pragma once

#include "framework/scheduling/watched.h"
#include "game/data/ingredient_data.h"
#include "game/data/ingredient_quantity_data.h"

#include <vector>

namespace Dravik::Data
{
class RecipeData : public IngredientData
{
public:
    // Stamped by GameConfig.ApplyAlloyMultipliers / ApplyItemsMultipliers.
    float ValueX = 1.0f;
    // Read by the sleeping production routines: a change wakes them.
    Corvane::Scheduling::Watched<float> TimeX = 1.0f;
    float DoubleX = 0.0f; // chance (0 to 1) that a batch yields two units

    float Cost() const { return _cost; }
    const std::vector<IngredientQuantityData>& Ingredients() const { return _ingredients; }
    std::vector<IngredientQuantityData>& Ingredients() { return _ingredients; }
    // Seconds per batch: base time × TimeX.
    float Time() const { return _time * TimeX; }
    // Base value × ValueX in single precision, then widened.
    double Value() const { return static_cast<double>(_value * ValueX); }
    float BaseTime() const { return _time; }
    float BaseValue() const { return _value; }

    void UpdateName(std::string name) { _name = std::move(name); }
    void UpdateCost(float cost) { _cost = cost; }
    void UpdateRefineTime(float time) { _time = time; }
    void UpdateSellPrice(float value) { _value = value; }
    // For recipes built in code.
    void SetIngredients(std::vector<IngredientQuantityData> ingredients) { _ingredients = std::move(ingredients); }

    void Read(const engine::FieldReader& in);

protected:
    RecipeData() = default;

    // The inventory lookup shared by alloys and items; typeKey is "AID" or "IID".
    State::IResourceItem* GetRecipeItem(bool create, const char* typeKey);

private:
    float _cost = 0.0f;
    std::vector<IngredientQuantityData> _ingredients;
    float _time = 0.0f;
    float _value = 0.0f;
};
} // namespace Dravik::Data
