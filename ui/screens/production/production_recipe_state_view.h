// One production slot card: empty (a cross over the smelt or craft placeholder) or set (the recipe's ingredients
// with the player's stock, the product's picture and amount, a cancel button and a progress bar that fills, with the
// remaining time, while a batch runs). It reads the slot's record and never changes the simulation's view of it.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/component.h"
#include "engine/math/color.h"

#include <string>

namespace engine
{
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
class RecipeState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ProductionRecipeStateView : public engine::Component
{
public:
    struct Parts
    {
        engine::Node* ingredientsContainer = nullptr;
        // Builds one row carrying a ProductionIngredientView under the container.
        engine::PrefabRegistry::Builder ingredientTemplate;
        engine::Node* cancelButton = nullptr;
        engine::Node* crossObject = nullptr;
        engine::Node* diamondLineActive = nullptr;
        engine::Node* diamondLineInactive = nullptr;
        engine::Label* productImageActive = nullptr;
        engine::Label* productImageInactive = nullptr;
        engine::Label* quantityInWallet = nullptr;
        // The quantity's background, shown with it.
        engine::Node* quantityBackground = nullptr;
        engine::Label* timeToComplete = nullptr;
        engine::UiImage* cardBackground = nullptr;
        engine::UiImage* progressBar = nullptr;
        engine::Color cardActive{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 1.0f};
        engine::Color cardInactive{0x14 / 255.0f, 0x1C / 255.0f, 0x34 / 255.0f, 1.0f};
        const char* smeltSprite = "building_smelter";
        const char* craftSprite = "building_crafter";
    };
    explicit ProductionRecipeStateView(Parts parts) : _parts(std::move(parts)) {}

    State::RecipeState* RecipeState() const { return _recipeState; }
    void SetRecipeState(State::RecipeState* state) { _recipeState = state; }
    void SetSlotIndex(int index) { _slotIndex = index; }
    int SlotIndex() const { return _slotIndex; }
    void SetSmeltSlot(bool smelt) { _smeltSlot = smelt; }

    void SetUp(State::RecipeState* recipeState, int i);
    void FillSlotInformation(Data::RecipeData* recipeSelected);
    void SetProducing(Data::RecipeData* recipeSelected);
    void SetEmpty();
    void ClearSlot();
    void SetActiveImage(bool state);
    void UpdateProducedQuantityAmount();
    void UpdateTime();

    // Bound to the card's buttons.
    void ProductionSlotSelected();
    void CancelProduction();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnRecipeFinished() { UpdateProducedQuantityAmount(); }

    Parts _parts;
    State::RecipeState* _recipeState = nullptr;
    engine::Color _colorActive{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _colorInactive{1.0f, 1.0f, 1.0f, 0.85f};
    int _slotIndex = 0;
    bool _smeltSlot = true;
    int _lastTime = 0;
    bool _subscribed = false;
    std::string _timeText;
};
} // namespace Dravik::UI
