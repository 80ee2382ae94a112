/*
 * Holds one stock entry for a recipe, answering display and value queries from the linked recipe
 * and falling back to empty text, white or zero without one. The link is saved as a text
 * reference, and Read turns it back into a pointer once the fields are in.
 */
#include "game/state/resource_recipe_state.h"

#include "game/data/recipe_data.h"
#include "game/state/saved_reference.h"

namespace Dravik::State
{
// The reference is written with the member _type, not the moved-from parameter. This works because
// _type is declared before _recipe and is therefore initialised first.
ResourceRecipeState::ResourceRecipeState(Data::RecipeData* recipe, std::string type)
    : _type(std::move(type)), _recipe(SavedReference::Write(recipe, _type)), Recipe(recipe)
{
}

std::string ResourceRecipeState::Image() const { return Recipe != nullptr ? Recipe->Image() : std::string(); }

engine::Color ResourceRecipeState::Tint() const { return Recipe != nullptr ? Recipe->Tint() : engine::Color::White; }

std::string ResourceRecipeState::Name() const { return Recipe != nullptr ? Recipe->Name() : std::string(); }

double ResourceRecipeState::Value() const { return Recipe != nullptr ? Recipe->Value() : 0.0; }

void ResourceRecipeState::OnAfterDeserialize() { Recipe = SavedReference::Resolve<Data::RecipeData>(_recipe); }

void ResourceRecipeState::Write(Json& out) const
{
    out["_type"] = _type;
    out["_auto"] = _auto;
    out["_amount"] = _amount;
    out["_recipe"] = _recipe;
}

void ResourceRecipeState::Read(const Json& in)
{
    JsonFields::Read(in, "_type", _type);
    JsonFields::Read(in, "_auto", _auto);
    JsonFields::Read(in, "_amount", _amount);
    JsonFields::Read(in, "_recipe", _recipe);
    OnAfterDeserialize();
}
} // namespace Dravik::State
