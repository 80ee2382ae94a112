// A smelted recipe; its stock entries carry the type key "AID".
#pragma once

#include "game/data/recipe_data.h"

namespace Dravik::Data
{
class AlloyData : public RecipeData
{
public:
    static constexpr const char* TypeKey = "AID";
    State::IResourceItem* GetResourceItem(bool create) override;
};
} // namespace Dravik::Data
