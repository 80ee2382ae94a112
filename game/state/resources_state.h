// The player's stock of ores, alloys and items. Entries are made on first need by the definitions'
// GetResourceItem, which keeps each list in the configuration's order; entries are owned here and never move.
#pragma once

#include "game/state/json_fields.h"
#include "game/state/resource_ore_state.h"
#include "game/state/resource_recipe_state.h"

#include <memory>
#include <vector>

namespace Dravik::State
{
class ResourcesState
{
public:
    // Ores' total values plus, for alloys and items, value × amount.
    double GetValue() const;

    void Write(Json& out) const;
    void Read(const Json& in);

    std::vector<std::unique_ptr<ResourceOreState>> Ores;
    std::vector<std::unique_ptr<ResourceRecipeState>> Alloys;
    std::vector<std::unique_ptr<ResourceRecipeState>> Items;
};
} // namespace Dravik::State
