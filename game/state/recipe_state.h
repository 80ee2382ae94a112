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
    // Stores the recipe and writes `_recipe` with the slot's key. Both setters wake the sleeping routines.
    void SetRecipe(Data::RecipeData* recipe);
    // A slot is active while it names a recipe. Deactivating empties the reference (the recipe object stays until
    // the next SetRecipe); activating changes nothing.
    bool Active() const { return !_recipe.empty(); }
    void SetActive(bool active);
    const std::string& Type() const { return _type; }
    // time × TimeX × 10,000,000 in single precision, truncated; 0 without a recipe.
    std::int64_t TicksTotal() const;
    // Ticks ÷ TicksTotal; 0 while TicksTotal is 0. A pure read: the production system keeps the fractions its
    // routine read.
    float Progress() const;
    // The same fraction for views, 0 while TicksTotal is not positive.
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
};
} // namespace Dravik::State
