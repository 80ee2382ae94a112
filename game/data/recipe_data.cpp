/*
 * Finds or creates the stock entry of a recipe and loads recipe records. The type key picks both
 * the stock list and the configuration's order handed to the shared lookup, so the two have to be
 * chosen by the same test.
 */
#include "game/data/recipe_data.h"

#include "game/config/game_config.h"
#include "game/data/resource_item_lookup.h"
#include "game/state/game_state.h"

#include <cstring>

namespace Dravik::Data
{
State::IResourceItem* RecipeData::GetRecipeItem(bool create, const char* typeKey)
{
    auto& services = Corvane::Services::ServiceLocator::Instance();
    auto* state = services.Resolve<State::GameState>();
    if (state == nullptr)
    {
        return nullptr;
    }
    // Any key other than "AID" counts as an item, and the key is also passed on to a newly made
    // entry.
    bool alloy = std::strcmp(typeKey, "AID") == 0;
    // Used as the order when no configuration is registered. Every entry then ranks 0, and the
    // stable sort leaves a new one at the end.
    static const std::vector<RecipeData*> unlisted;
    auto* config = services.Resolve<GameConfig>();
    const std::vector<RecipeData*>& order = config == nullptr ? unlisted : (alloy ? config->Alloys() : config->Items());
    return FindOrCreateResourceItem(
        alloy ? state->Resources.Alloys : state->Resources.Items, static_cast<const RecipeData*>(this), create, order,
        [](const State::ResourceRecipeState& entry) -> const RecipeData* { return entry.Recipe; },
        [this, typeKey] { return std::make_unique<State::ResourceRecipeState>(this, typeKey); });
}

void RecipeData::Read(const engine::FieldReader& in)
{
    ReadIngredient(in);
    _cost = in.Optional<float>("_cost", 0.0f);
    in.List("_ingredients", _ingredients,
            [](IngredientQuantityData& row, const engine::FieldReader& item) { row.Read(item); });
    _time = in.Required<float>("_time");
    if (_time <= 0.0f)
    {
        in.Fail("_time", "must be above 0 seconds");
    }
    _value = in.Required<float>("_value");
}
} // namespace Dravik::Data
