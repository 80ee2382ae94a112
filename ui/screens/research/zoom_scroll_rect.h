// A scroll view that also zooms its content: two fingers of which one went down on the view pinch it about the
// point between them (the mouse wheel comes as such a pinch from Input), within a lower and an upper scale. The
// content point first held between the fingers stays between them, so moving both fingers also pans. While they
// pinch, the one-finger drag rests; a finger left on the view drags on from where it is.
#pragma once

#include "engine/ui/scroll_rect.h"

#include <glm/vec2.hpp>
#include <utility>

namespace Dravik::UI
{
class ZoomScrollRect : public engine::Clonable<ZoomScrollRect, engine::ScrollRect>
{
public:
    float MinZoom() const { return _minZoom; }
    float MaxZoom() const { return _maxZoom; }
    // Swapped when given the wrong way round; the zoom in use moves inside them.
    void SetZoomLimits(float minZoom, float maxZoom);
    float Zoom() const;
    // Scales the content to `zoom` (held within the limits) keeping the content point under `screenPoint` there.
    void SetZoom(float zoom, glm::vec2 screenPoint);
    bool IsPinching() const { return _pinching; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    // The first two fingers on the screen when one of them went down on this view.
    bool FindPinch(std::pair<int, int>& ids, glm::vec2& a, glm::vec2& b) const;
    // Moves the content so that its point `local` shows at `screenPoint`.
    void PlaceUnder(glm::vec2 local, glm::vec2 screenPoint);
    void StopDrag();

    float _minZoom = 0.3f;
    float _maxZoom = 1.5f;
    bool _pinching = false;
    std::pair<int, int> _pinchIds{-1, -1};
    float _startDistance = 1.0f;
    float _startZoom = 1.0f;
    glm::vec2 _anchor{0.0f};
};
} // namespace Dravik::UI
