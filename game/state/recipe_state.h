// One production slot: the recipe it runs ("AID" smelter slots, "IID" crafter slots) and the running batch.
#pragma once

#include "game/state/json_fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dravik::Data
{
class RecipeData;
} // namespace Dravik::Data

namespace Dravik::State
{
class IResourceItem;

class RecipeState
{
public:
    RecipeState() = default;
    explicit RecipeState(std::string type) : _type(std::move(type)) {}

    Data::RecipeData* Recipe() const { return _recipeData; }
    // Stores the recipe and writes `_recipe` with the slot's key.
    void SetRecipe(Data::RecipeData* recipe);
    // A slot is active while it names a recipe. Deactivating empties the reference (the recipe object stays until
    // the next SetRecipe); activating changes nothing.
    bool Active() const { return !_recipe.empty(); }
    void SetActive(bool active);
    const std::string& Type() const { return _type; }
    // time × TimeX × 10,000,000 in single precision, truncated; 0 without a recipe.
    std::int64_t TicksTotal() const;
    // Ticks ÷ TicksTotal; remembers the previous answer as LastProgress. 0 while TicksTotal is 0.
    float Progress();
    float LastProgress() const { return _lastProgress; }
    // The same fraction for views: reading it leaves LastProgress alone, so a screen that watches a slot never
    // changes how the production system rescales it.
    float CurrentProgress() const;

    void OnAfterDeserialize();
    void Write(Json& out) const;
    void Read(const Json& in);

    std::int64_t Ticks = 0;
    bool Working = false;
    std::string _type;
    std::string _recipe;

    // Not saved: the stock entries it makes and consumes, set by the production system.
    IResourceItem* Item = nullptr;
    std::vector<IResourceItem*> Ingredients;

private:
    Data::RecipeData* _recipeData = nullptr;
    float _lastProgress = 0.0f;
    float _progress = 0.0f;
};
} // namespace Dravik::State
