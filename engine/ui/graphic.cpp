/*
 * Reaches the graphic's rectangle through RequireRect, on waking and at each access.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"

namespace engine
{
RectTransform& Graphic::GetRectTransform() const { return RequireRect(GetNode()); }

void Graphic::Awake() { RequireRect(GetNode()); }
} // namespace engine
