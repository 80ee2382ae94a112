// Clips the node's descendants to the node's screen rectangle with a scissor: cheaper than a Mask, for
// unrotated scroll viewports. Raycasts outside the rectangle do not reach the descendants.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine
{
class RectMask2D : public Clonable<RectMask2D>
{
protected:
    void Awake() override { RequireRect(GetNode()); }
};
} // namespace engine
