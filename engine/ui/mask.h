// Clips the node's descendants to the shape of the node's graphic (its rectangle when it has none) through the
// stencil buffer; nested masks clip to their intersection. Raycasts outside the shape's rectangle do not reach
// the descendants either.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace engine
{
class Mask : public Clonable<Mask>
{
public:
    // Off: the mask's own graphic only shapes the clip and is not seen.
    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { _showMaskGraphic = show; }

protected:
    void Awake() override { RequireRect(GetNode()); }

private:
    bool _showMaskGraphic = true;
};
} // namespace engine
