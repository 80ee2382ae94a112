// A crafted recipe; its stock entries carry the type key "IID".
#pragma once

#include "game/data/recipe_data.h"

namespace Dravik::Data
{
class ItemData : public RecipeData
{
public:
    static constexpr const char* TypeKey = "IID";
    State::IResourceItem* GetResourceItem(bool create) override;
};
} // namespace Dravik::Data
