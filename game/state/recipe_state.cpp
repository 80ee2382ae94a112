#include "game/state/recipe_state.h"

#include "framework/scheduling/watched.h"
#include "game/data/recipe_data.h"
#include "game/state/saved_reference.h"

namespace Dravik::State
{
void RecipeState::SetRecipe(Data::RecipeData* recipe)
{
    Corvane::Scheduling::WakeSleepers();
    _recipeData = recipe;
    _recipe = SavedReference::Write(recipe, _type);
}

void RecipeState::SetActive(bool active)
{
    if (!active && !_recipe.empty())
    {
        Corvane::Scheduling::WakeSleepers();
        _recipe.clear();
    }
}

std::int64_t RecipeState::TicksTotal() const
{
    if (_recipeData == nullptr)
    {
        return 0;
    }
    const float ticks = _recipeData->BaseTime() * _recipeData->TimeX * 10'000'000.0f;
    return static_cast<std::int64_t>(ticks);
}

float RecipeState::Progress() const
{
    const std::int64_t total = TicksTotal();
    return total != 0 ? static_cast<float>(Ticks) / static_cast<float>(total) : 0.0f;
}

float RecipeState::CurrentProgress() const
{
    const std::int64_t total = TicksTotal();
    return total > 0 ? static_cast<float>(Ticks) / static_cast<float>(total) : 0.0f;
}

void RecipeState::OnAfterDeserialize()
{
    if (!_recipe.empty())
    {
        _recipeData = SavedReference::Resolve<Data::RecipeData>(_recipe);
    }
}

void RecipeState::Write(Json& out) const
{
    out["Ticks"] = Ticks;
    out["Working"] = Working;
    out["_type"] = _type;
    // Cleared while a batch still holds its ingredients: the slot's routine gives them back at its next step. A
    // save in between keeps the slot as it was, batch and recipe, so nothing it took is lost.
    out["_recipe"] = _recipe.empty() && Working && _recipeData != nullptr ? SavedReference::Write(_recipeData, _type)
                                                                          : _recipe;
}

void RecipeState::Read(const Json& in)
{
    JsonFields::Read(in, "Ticks", Ticks);
    JsonFields::Read(in, "Working", Working);
    JsonFields::Read(in, "_type", _type);
    JsonFields::Read(in, "_recipe", _recipe);
    OnAfterDeserialize();
}
} // namespace Dravik::State
