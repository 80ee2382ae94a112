// One ingredient row: the resource's glyph in its tint, its name and the quantity needed, or the player's amount,
// "/" and the needed quantity in red while short and white once in stock. Used on recipe tiles, slot cards and the
// research popup's costs.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Label;
} // namespace engine

namespace Dravik::Data
{
class IngredientQuantityData;
} // namespace Dravik::Data

namespace Dravik::UI
{
class ProductionIngredientView : public engine::Component
{
public:
    struct Parts
    {
        // The resource's picture as a glyph in its tint.
        engine::Label* ingredientImage = nullptr;
        engine::Label* ingredientQuantity = nullptr;
        // Optional.
        engine::Label* ingredientName = nullptr;
    };
    explicit ProductionIngredientView(Parts parts) : _parts(parts) {}

    // The entry must outlive the row (definitions live for the process).
    void SetUpRecipeData(const Data::IngredientQuantityData* ingredient, bool showPlayerAmount);
    const Data::IngredientQuantityData* Ingredient() const { return _ingredientQuantityData; }

protected:
    void Update() override;

private:
    double PlayerAmount() const;
    void ShowAmount(double amount);

    Parts _parts;
    const Data::IngredientQuantityData* _ingredientQuantityData = nullptr;
    bool _updateable = false;
    double _lastAmount = 0.0;
};
} // namespace Dravik::UI
