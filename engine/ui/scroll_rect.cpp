/*
 * Moves a content rectangle behind a view by dragging, then by momentum and pull-back. OnBeginDrag
 * records where finger and content stood, OnDrag places the content from those two, and LateUpdate
 * runs StepMovement, which measures speed during a drag and spends it afterwards. Both paths use
 * CalculateOffset to learn how far the content must shift to cover the view. Bounds are compared
 * in the viewport's own units, while moves are written to the content's anchored position.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/clone_map.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/math/math_functions.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_math.h"

#include <cmath>
#include <glm/matrix.hpp>

namespace engine
{
namespace
{
// Dragging past the edge moves less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (!(viewSize > 0.0f))
    {
        return 0.0f;
    }
    // The result keeps the input's sign and approaches viewSize without passing it: in a view of
    // 100, a stretch of 100 gives about 35 and one of 200 about 52.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}
} // namespace

// Copies settings, not motion: velocity, drag state and value listeners are left out. Content and
// viewport still refer to the original's until OnCloned remaps them.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Clonable(other), IInitializePotentialDragHandler(other), IBeginDragHandler(other), IDragHandler(other),
      IEndDragHandler(other), _content(other._content), _viewport(other._viewport), _horizontal(other._horizontal),
      _vertical(other._vertical), _movement(other._movement), _elasticity(other._elasticity), _inertia(other._inertia),
      _decelerationRate(other._decelerationRate)
{
}

void ScrollRect::OnCloned(const CloneMap& map)
{
    _content = map.Remap(_content);
    _viewport = map.Remap(_viewport);
}

RectTransform& ScrollRect::Viewport() const
{
    if (RectTransform* viewport = _viewport.Get())
    {
        return *viewport;
    }
    return RequireRect(GetNode());
}

bool ScrollRect::CanScroll() const { return IsActiveAndEnabled() && _content; }

Rect ScrollRect::ViewBounds() const { return Viewport().GetRect(); }

Rect ScrollRect::ContentBounds() const
{
    const RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return {};
    }
    RectTransform::Frame view = Viewport().ComputeFrame();
    RectTransform::Frame frame = content->ComputeFrame();
    if (!(std::abs(glm::determinant(view.toScreen)) > 1e-12f))
    {
        return {};
    }
    // Takes content units to the screen and from there back to view units, so both rectangles can
    // be compared directly even when their scales differ.
    return ui_math::Bounds(glm::inverse(view.toScreen) * frame.toScreen, frame.rect);
}

// Returns the shift that would make the content, once moved by delta, cover the view again; an
// axis that is covered or switched off gets 0.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const
{
    glm::vec2 offset{0.0f};
    if (_movement == MovementType::Unrestricted || !_content)
    {
        return offset;
    }
    Rect view = ViewBounds();
    Rect content = ContentBounds();
    glm::vec2 contentMin{content.x + delta.x, content.y + delta.y};
    glm::vec2 contentMax = contentMin + glm::vec2(content.width, content.height);
    glm::vec2 viewMin{view.x, view.y};
    glm::vec2 viewMax = viewMin + glm::vec2(view.width, view.height);
    // Content smaller than the view is padded around its pivot, so it rests where its pivot puts it.
    glm::vec2 pivot = _content->Pivot();
    for (int axis = 0; axis < 2; ++axis)
    {
        float room = (viewMax[axis] - viewMin[axis]) - (contentMax[axis] - contentMin[axis]);
        if (room > 0.0f)
        {
            // View 100, content 60 and pivot 1 leave room 40: the low edge drops by 40 and the
            // high edge stays, so the content rests against the high end.
            contentMin[axis] -= room * pivot[axis];
            contentMax[axis] += room * (1.0f - pivot[axis]);
        }
    }
    bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis)
    {
        if (!enabled[axis])
        {
            continue;
        }
        // Only a gap asks for a shift: a content edge at 15 with the view's at 0 gives -15. After
        // the padding the content is at least as large as the view, so both ends cannot show a gap
        // at once.
        if (contentMin[axis] > viewMin[axis])
        {
            offset[axis] = viewMin[axis] - contentMin[axis];
        }
        else if (contentMax[axis] < viewMax[axis])
        {
            offset[axis] = viewMax[axis] - contentMax[axis];
        }
    }
    return offset;
}

void ScrollRect::SetContentPosition(glm::vec2 position)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    glm::vec2 current = content->AnchoredPosition();
    if (!_horizontal)
    {
        position.x = current.x;
    }
    if (!_vertical)
    {
        position.y = current.y;
    }
    if (position != current)
    {
        content->SetAnchoredPosition(position);
        // Invoked after the move, so listeners already read the new position; an unchanged
        // position stays silent.
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

glm::vec2 ScrollRect::NormalizedPosition() const
{
    Rect view = ViewBounds();
    Rect content = ContentBounds();
    glm::vec2 result{0.0f};
    float viewSize[2] = {view.width, view.height};
    float contentSize[2] = {content.width, content.height};
    float viewMin[2] = {view.x, view.y};
    float contentMin[2] = {content.x, content.y};
    for (int axis = 0; axis < 2; ++axis)
    {
        float range = contentSize[axis] - viewSize[axis];
        if (range > 0.0f)
        {
            // 0 shows the content's low end and 1 its high end. Content 300, view 100 and a
            // content edge 50 below the view's give 50 / 200 = 0.25. Elastic overshoot goes
            // outside 0 to 1.
            result[axis] = (viewMin[axis] - contentMin[axis]) / range;
        }
        else
        {
            result[axis] = viewMin[axis] > contentMin[axis] ? 1.0f : 0.0f;
        }
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position)
{
    // The axes are set one after the other, so listeners can hear twice, the first time with only
    // x moved.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = _content.Get();
    if (content == nullptr)
    {
        return;
    }
    Rect view = ViewBounds();
    Rect bounds = ContentBounds();
    float viewSize = axis == 0 ? view.width : view.height;
    float contentSize = axis == 0 ? bounds.width : bounds.height;
    float viewMin = axis == 0 ? view.x : view.y;
    float contentMin = axis == 0 ? bounds.x : bounds.y;
    // The inverse of NormalizedPosition: 0.25 with content 300, view 100 and view edge 0 wants the
    // content edge at -50. The value is not clamped, and this path also moves an axis that is
    // closed to dragging.
    float wantedMin = viewMin - value * (contentSize - viewSize);
    glm::vec2 position = content->AnchoredPosition();
    float change = wantedMin - contentMin;
    if (std::abs(change) > 0.001f)
    {
        position[axis] += change;
        content->SetAnchoredPosition(position);
        // Leftover momentum would carry the content away from the position just set.
        _velocity[axis] = 0.0f;
        _onValueChanged.Invoke(NormalizedPosition());
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (!CanScroll())
    {
        return;
    }
    // From where the finger went down: the content stays under it, and a drag whose whole movement came in
    // one frame (a quick mouse drag on a slow frame) still moves it all the way.
    std::optional<glm::vec2> local = Viewport().ScreenToLocal(eventData.pressPosition);
    if (!local)
    {
        return;
    }
    _pointerStart = *local;
    _contentStart = _content->AnchoredPosition();
    _previousPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!_dragging || !CanScroll())
    {
        return;
    }
    std::optional<glm::vec2> local = Viewport().ScreenToLocal(eventData.position);
    if (!local)
    {
        return;
    }
    // Worked out from the start points instead of adding up deltas, so clamping and rounding do
    // not build up over a long drag.
    glm::vec2 position = _contentStart + (*local - _pointerStart);
    // CalculateOffset starts from where the content is now, so it gets the step from there, not
    // the target.
    glm::vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movement == MovementType::Elastic)
    {
        Rect view = ViewBounds();
        if (offset.x != 0.0f)
        {
            // The offset has put the content exactly at the edge; this gives part of the overshoot
            // back. In a view of 100, a target 100 past the edge ends about 35 past it.
            position.x -= RubberDelta(offset.x, view.width);
        }
        if (offset.y != 0.0f)
        {
            position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable()
{
    // A drag cut off here does not resume: OnDrag returns until a new OnBeginDrag.
    _dragging = false;
    _velocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate()
{
    if (Engine* engine = GetEngine())
    {
        // Unscaled time keeps the content gliding while game time is slowed or stopped.
        StepMovement(engine->GetTime().UnscaledDeltaTime());
    }
}

void ScrollRect::StepMovement(float deltaTime)
{
    RectTransform* content = _content.Get();
    if (content == nullptr || !(deltaTime > 0.0f))
    {
        return;
    }
    glm::vec2 position = content->AnchoredPosition();
    if (_dragging)
    {
        if (_inertia)
        {
            glm::vec2 measured = (position - _previousPosition) / deltaTime;
            // Blending evens out jerky frames: a 0.02 s frame counts for 20 percent. The cap of 1
            // keeps frames longer than 0.1 s from overshooting the measured speed.
            _velocity = glm::mix(_velocity, measured, std::min(deltaTime * 10.0f, 1.0f));
        }
        _previousPosition = position;
        return;
    }
    glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (offset == glm::vec2(0.0f) && _velocity == glm::vec2(0.0f))
    {
        _previousPosition = position;
        return;
    }
    for (int axis = 0; axis < 2; ++axis)
    {
        if (_movement == MovementType::Elastic && offset[axis] != 0.0f)
        {
            float speed = _velocity[axis];
            // Keeps the smoothing time above zero when elasticity is 0 or negative.
            float smooth = std::max(_elasticity, 0.0001f);
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, smooth, kNoSpeedLimit, deltaTime);
            // Without this cut-off the speed would only dwindle, and the early return for resting
            // content would be reached late.
            if (std::abs(speed) < 1.0f)
            {
                speed = 0.0f;
            }
            _velocity[axis] = speed;
        }
        else if (_inertia)
        {
            // The rate is the share of speed left after one second, whatever the frame rate: at
            // 0.1, a speed of 1000 is 100 a second later.
            _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
            if (std::abs(_velocity[axis]) < 1.0f)
            {
                _velocity[axis] = 0.0f;
            }
            position[axis] += _velocity[axis] * deltaTime;
        }
        else
        {
            _velocity[axis] = 0.0f;
        }
    }
    if (_movement == MovementType::Clamped)
    {
        // Cuts the step back to the edge before it is applied, so clamped content is not shown
        // past it.
        position += CalculateOffset(position - content->AnchoredPosition());
    }
    SetContentPosition(position);
    _previousPosition = position;
}
} // namespace engine
