/*
 * Forwards to the inherited recipe lookup with the alloys' own type key.
 */
#include "game/data/alloy_data.h"

namespace Dravik::Data
{
State::IResourceItem* AlloyData::GetResourceItem(bool create) { return GetRecipeItem(create, TypeKey); }
} // namespace Dravik::Data
