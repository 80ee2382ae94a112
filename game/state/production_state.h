// Smelting and crafting slots and how many recipes of each kind are bought.
#pragma once

#include "game/state/json_fields.h"
#include "game/state/recipe_state.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Dravik::State
{
class ProductionState
{
public:
    void Write(Json& out) const;
    void Read(const Json& in);

    std::vector<std::unique_ptr<RecipeState>> Smelting;
    std::vector<std::unique_ptr<RecipeState>> Crafting;
    // From the start of the configuration's alloy (item) list.
    std::int32_t UnlockedAlloys = 0;
    std::int32_t UnlockedItems = 0;
};
} // namespace Dravik::State
