/*
 * Adds zooming around a fixed point to a scroll rect. Update reads the touches, starts or ends a
 * pinch and rescales the content, while the drag overrides hold back the base class as long as a
 * pinch runs. SetZoom gives other callers the same effect for a single step. Both remember which
 * content point lies under the screen point, change the scale, then let PlaceUnder shift the
 * content back beneath it.
 */
#include "ui/screens/research/zoom_scroll_rect.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace Dravik::UI
{
// Takes the limits in either order. Existing content is zoomed again at its present scale, which
// pulls it into the new range around its own centre.
void ZoomScrollRect::SetZoomLimits(float minZoom, float maxZoom)
{
    _minZoom = std::min(minZoom, maxZoom);
    _maxZoom = std::max(minZoom, maxZoom);
    if (engine::RectTransform* content = Content())
    {
        SetZoom(Zoom(), content->ScreenCenter());
    }
}

float ZoomScrollRect::Zoom() const
{
    const engine::RectTransform* content = Content();
    return content != nullptr ? content->LocalScale().x : 1.0f;
}

// Written as a negated comparison so that NaN is refused along with zero and negative values. The
// local point must be read before the scale changes, or there would be nothing to restore.
void ZoomScrollRect::SetZoom(float zoom, glm::vec2 screenPoint)
{
    engine::RectTransform* content = Content();
    if (content == nullptr || !(zoom > 0.0f))
    {
        return;
    }
    const std::optional<glm::vec2> local = content->ScreenToLocal(screenPoint);
    if (!local)
    {
        return;
    }
    const float held = std::clamp(zoom, _minZoom, _maxZoom);
    content->SetLocalScale({held, held});
    PlaceUnder(*local, screenPoint);
}

// Compares both points in the parent's space, where the content's position is measured. If the
// point now shows at (40, 10) and belongs at (100, 10), the content moves by (60, 0).
void ZoomScrollRect::PlaceUnder(glm::vec2 local, glm::vec2 screenPoint)
{
    engine::RectTransform* content = Content();
    engine::RectTransform* parent = content != nullptr ? content->ParentRect() : nullptr;
    if (parent == nullptr)
    {
        return;
    }
    const glm::vec3 shown = content->LocalToScreen() * glm::vec3(local, 1.0f);
    const std::optional<glm::vec2> want = parent->ScreenToLocal(screenPoint);
    const std::optional<glm::vec2> now = parent->ScreenToLocal({shown.x, shown.y});
    if (want && now)
    {
        content->SetAnchoredPosition(content->AnchoredPosition() + (*want - *now));
    }
}

// The base class gets a blank end event to close its drag, and the speed is cleared so the canvas
// does not coast on under the pinch.
void ZoomScrollRect::StopDrag()
{
    if (IsDragging())
    {
        engine::PointerEventData none;
        ScrollRect::OnEndDrag(none);
    }
    SetVelocity(glm::vec2(0.0f));
}

void ZoomScrollRect::OnBeginDrag(engine::PointerEventData& eventData)
{
    if (!_pinching)
    {
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ZoomScrollRect::OnDrag(engine::PointerEventData& eventData)
{
    if (_pinching)
    {
        return;
    }
    if (!IsDragging())
    {
        // The finger left after a pinch: it drags on from where it was a frame ago.
        engine::PointerEventData from = eventData;
        // At position (300, 200) with a delta of (10, 0) the drag starts from (290, 200), so the
        // canvas moves by this frame's step and not by the whole way since the original press.
        from.pressPosition = eventData.position - eventData.delta;
        ScrollRect::OnBeginDrag(from);
    }
    ScrollRect::OnDrag(eventData);
}

// Takes the first two touches that have not ended, and needs just one of them to have been pressed
// on this node's subtree. The outputs are written only when it returns true.
bool ZoomScrollRect::FindPinch(std::pair<int, int>& ids, glm::vec2& a, glm::vec2& b) const
{
    engine::Engine* engine = GetEngine();
    const engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    const engine::EventSystem* events = engine != nullptr ? engine::EventSystem::Current(*engine) : nullptr;
    if (input == nullptr || events == nullptr)
    {
        return false;
    }
    const engine::Touch* found[2] = {nullptr, nullptr};
    int count = 0;
    bool here = false;
    for (const engine::Touch& touch : input->Touches())
    {
        if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        {
            continue;
        }
        found[count++] = &touch;
        const engine::PointerEventData* pointer = events->Pointer(touch.fingerId);
        const engine::Node* pressed = pointer != nullptr ? pointer->pointerPressRaycast.node.Get() : nullptr;
        here = here || (pressed != nullptr && pressed->IsChildOf(GetNode()));
        if (count == 2)
        {
            break;
        }
    }
    if (count < 2 || !here)
    {
        return false;
    }
    ids = {found[0]->fingerId, found[1]->fingerId};
    a = found[0]->position;
    b = found[1]->position;
    return true;
}

void ZoomScrollRect::Update()
{
    engine::RectTransform* content = Content();
    std::pair<int, int> ids;
    glm::vec2 a{0.0f};
    glm::vec2 b{0.0f};
    if (content == nullptr || !FindPinch(ids, a, b))
    {
        if (_pinching)
        {
            _pinching = false;
            SetVelocity(glm::vec2(0.0f));
        }
        return;
    }
    const glm::vec2 middle = (a + b) * 0.5f;
    const float distance = glm::length(a - b);
    // A change of fingers counts as a new pinch, starting from the current zoom, so the canvas
    // does not jump.
    if (!_pinching || ids != _pinchIds)
    {
        const std::optional<glm::vec2> anchor = content->ScreenToLocal(middle);
        if (!anchor)
        {
            return;
        }
        StopDrag();
        _pinching = true;
        _pinchIds = ids;
        // At least 1, because later frames divide by it.
        _startDistance = std::max(distance, 1.0f);
        _startZoom = Zoom();
        _anchor = *anchor;
        return;
    }
    SetVelocity(glm::vec2(0.0f));
    // Always measured from the start of the pinch: zoom 0.8 at distance 200 becomes 1.2 at
    // distance 300.
    const float wanted = _startZoom * distance / _startDistance;
    const float zoom = std::clamp(wanted, _minZoom, _maxZoom);
    // With a maximum of 1.5, going from zoom 1 at distance 200 to distance 400 asks for 2 and is
    // held at 1.5. The new base is 1.5 at 400, so closing to 380 gives 1.425 at once.
    if (zoom != wanted)
    {
        // Held at a limit: the pinch starts again from here, so turning back zooms at once.
        _startZoom = zoom;
        _startDistance = std::max(distance, 1.0f);
    }
    content->SetLocalScale({zoom, zoom});
    PlaceUnder(_anchor, middle);
}

// Forgets a running pinch, so the next one after enabling takes a fresh anchor and distance.
void ZoomScrollRect::OnDisable()
{
    _pinching = false;
    ScrollRect::OnDisable();
}
} // namespace Dravik::UI
