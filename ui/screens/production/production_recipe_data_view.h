// One recipe tile of a recipe popup: the product's picture, name and batch time over its ingredients; the info
// button swaps them for the ingredients' names. Choosing the tile raises MenuEvents.ProductionItemSelected.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/component.h"

#include <string>

namespace engine
{
class Label;
class Node;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::UI
{
class ProductionRecipeDataView : public engine::Component
{
public:
    struct Parts
    {
        engine::Node* ingredientContainer = nullptr;
        engine::PrefabRegistry::Builder ingredientTemplate;
        engine::Label* recipeImage = nullptr;
        engine::Label* temporalName = nullptr;
        engine::Label* timeToComplete = nullptr;
        engine::Node* ingredientContainerInfo = nullptr;
        engine::PrefabRegistry::Builder ingredientTemplateInfo;
    };
    explicit ProductionRecipeDataView(Parts parts) : _parts(std::move(parts)) {}

    void SetUp(Data::RecipeData* recipeData);
    void TimeFormatting();
    Data::RecipeData* Recipe() const { return _recipe; }

    // Bound to the tile's buttons.
    void ProductionSlotSelected();
    void ShowInfo();
    void HideInfo();

protected:
    void Update() override;

private:
    Parts _parts;
    Data::RecipeData* _recipe = nullptr;
    float lastRecipeTime = 0.0f;
    std::string _timeText;
};
} // namespace Dravik::UI
