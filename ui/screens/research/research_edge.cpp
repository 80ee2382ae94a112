/*
 * Paints a connector's bar and dot in the on or off colour and remembers the choice in _on. The
 * caller decides which: the stored prerequisite is not consulted here.
 */
#include "ui/screens/research/research_edge.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace Dravik::UI
{
void ResearchEdge::SetOnImage()
{
    _on = true;
    if (_parts.edgeImage != nullptr)
    {
        _parts.edgeImage->SetColor(_parts.onColor);
    }
    if (_parts.dotImage != nullptr)
    {
        _parts.dotImage->SetColor(_parts.onColor);
        // Only the on look activates the dot; switching off recolours it and leaves its visibility
        // as it was.
        _parts.dotImage->GetNode().SetActive(true);
    }
}

void ResearchEdge::SetOffImage()
{
    _on = false;
    if (_parts.edgeImage != nullptr)
    {
        _parts.edgeImage->SetColor(_parts.offColor);
    }
    if (_parts.dotImage != nullptr)
    {
        _parts.dotImage->SetColor(_parts.offColor);
    }
}

void ResearchEdge::SetDotSize(float size)
{
    if (_parts.dotImage != nullptr)
    {
        engine::RequireRect(_parts.dotImage->GetNode()).SetSizeDelta({size, size});
    }
}
} // namespace Dravik::UI
