/*
 * Passing "IID" makes the shared recipe lookup use the items list, not the alloys.
 */
#include "game/data/item_data.h"

namespace Dravik::Data
{
State::IResourceItem* ItemData::GetResourceItem(bool create) { return GetRecipeItem(create, TypeKey); }
} // namespace Dravik::Data
