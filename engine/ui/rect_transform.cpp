/*
 * Turns anchors, pivot, position and size delta into a rectangle and a matrix to screen pixels.
 * ComputeFrame climbs through ParentRect to an enabled root canvas, which supplies the first
 * frame, and composes one frame per level on the way back; the corner, bounds and hit-test queries
 * start from that result. Size climbs the same way without the matrices. Frames are not cached, so
 * a query costs more the deeper the node lies; the parent's RectTransform and the node's UI parts
 * are remembered.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_math.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

namespace engine
{
// Copies the layout settings only. Canvas, cached parent, parts, last notified size and dimension
// listeners belong to the original's node and start fresh.
RectTransform::RectTransform(const RectTransform& other)
    : Clonable<RectTransform>(other), _anchorMin(other._anchorMin), _anchorMax(other._anchorMax), _pivot(other._pivot),
      _anchoredPosition(other._anchoredPosition), _sizeDelta(other._sizeDelta)
{
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max)
{
    _anchorMin = min;
    _anchorMax = max;
}

glm::vec2 RectTransform::OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }

glm::vec2 RectTransform::OffsetMax() const { return _anchoredPosition + _sizeDelta * (glm::vec2(1.0f) - _pivot); }

void RectTransform::SetOffsetMin(glm::vec2 offset)
{
    glm::vec2 change = offset - OffsetMin();
    // The pivot takes the share (1 - pivot) of the change so the high corner stays put. With pivot
    // 0.5, size 100 and position 0, an offset of -30 is a change of 20: size 80, position 10, and
    // OffsetMax is still 50.
    _sizeDelta -= change;
    _anchoredPosition += change * (glm::vec2(1.0f) - _pivot);
}

void RectTransform::SetOffsetMax(glm::vec2 offset)
{
    glm::vec2 change = offset - OffsetMax();
    _sizeDelta += change;
    _anchoredPosition += change * _pivot;
}

void RectTransform::Stretch()
{
    _anchorMin = {0.0f, 0.0f};
    _anchorMax = {1.0f, 1.0f};
    _anchoredPosition = {0.0f, 0.0f};
    _sizeDelta = {0.0f, 0.0f};
}

glm::vec2 RectTransform::LocalScale() const
{
    const glm::vec3& scale = GetNode().LocalScale();
    return {scale.x, scale.y};
}

void RectTransform::SetLocalScale(glm::vec2 scale)
{
    GetNode().SetLocalScale({scale.x, scale.y, GetNode().LocalScale().z});
}

float RectTransform::ZRotation() const
{
    const glm::quat& q = GetNode().LocalRotation();
    // Exact for a turn about z alone, where z and w are the sine and cosine of half the angle; x
    // and y are ignored. Doubling atan2 gives a range of -360 to 360 degrees.
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

void RectTransform::SetZRotation(float degrees)
{
    GetNode().SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
}

RectTransform::Frame RectTransform::ComputeFrame(const Frame& parent) const
{
    glm::vec2 parentMin{parent.rect.x, parent.rect.y};
    glm::vec2 parentSize{parent.rect.width, parent.rect.height};
    glm::vec2 anchorLow = parentMin + _anchorMin * parentSize;
    glm::vec2 anchorHigh = parentMin + _anchorMax * parentSize;
    glm::vec2 size = (_anchorMax - _anchorMin) * parentSize + _sizeDelta;
    // The reference point lies at the pivot's fraction between the anchors. With anchors 0 and 1,
    // pivot 0.5 and a parent from -100 to 100 it is 0, and the anchored position is added to that.
    glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * _pivot + _anchoredPosition;

    Frame frame;
    // Kept relative to the pivot, so the rotation and scale below turn and stretch the rectangle
    // about its pivot. A point is scaled first, then rotated, then moved to pivotAt.
    frame.rect = {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
    const glm::quat& q = GetNode().LocalRotation();
    glm::mat3 local = ui_math::Translate(pivotAt);
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f)
    {
        local = local * ui_math::Rotate(ZRotation());
    }
    glm::vec2 scale = LocalScale();
    if (scale != glm::vec2(1.0f))
    {
        local = local * ui_math::Scale(scale);
    }
    frame.toScreen = parent.toScreen * local;
    return frame;
}

void RectTransform::SetCanvas(Canvas* canvas) { _canvas = Handle<Canvas>(canvas); }

const RectTransform::Parts& RectTransform::GetParts() const
{
    const Node& node = GetNode();
    std::size_t count = node.ComponentCount();
    const Component* last = count > 0 ? &node.ComponentAt(count - 1) : nullptr;
    // Count and last component stand in for the whole list, which spares the dynamic casts below
    // on most passes. The stored pointer is compared, never followed.
    if (count == _partsCount && last == _partsLast)
    {
        return _parts;
    }
    _parts = Parts{};
    for (std::size_t i = 0; i < count; ++i)
    {
        Component& component = node.ComponentAt(i);
        if (component.IsDestroying())
        {
            continue;
        }
        auto take = [&component]<class T>(Handle<T>& slot)
        {
            // A filled slot is left alone, so the first component of a kind wins.
            if (!slot)
            {
                if (T* match = dynamic_cast<T*>(&component))
                {
                    slot = Handle<T>(match);
                    return true;
                }
            }
            return false;
        };
        // The chain stops at the first slot filled, so one component takes at most one slot.
        take(_parts.graphic) || take(_parts.mask) || take(_parts.rectMask) || take(_parts.group) ||
            take(_parts.layout) || take(_parts.fitter);
    }
    _partsCount = count;
    _partsLast = last;
    return _parts;
}

const Canvas* RectTransform::RootCanvasHere() const
{
    const Canvas* canvas = _canvas.Get();
    return canvas != nullptr && canvas->IsEnabled() && canvas->IsRootCanvas() ? canvas : nullptr;
}

RectTransform::Frame RectTransform::ComputeFrame() const
{
    if (const Canvas* canvas = RootCanvasHere())
    {
        return canvas->RootFrame();
    }
    if (const RectTransform* parent = ParentRect())
    {
        return ComputeFrame(parent->ComputeFrame());
    }
    // Without a canvas or parent rectangle, a default frame with an identity matrix stands in for
    // the parent.
    return ComputeFrame(Frame{});
}

Rect RectTransform::GetRect() const { return ComputeFrame().rect; }

glm::vec2 RectTransform::Size() const
{
    if (const Canvas* canvas = RootCanvasHere())
    {
        return canvas->CanvasSize();
    }
    const RectTransform* parent = ParentRect();
    // A topmost rectangle without a canvas counts its parent as size zero, so its size is its size
    // delta.
    return SizeIn(parent ? parent->Size() : glm::vec2(0.0f));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size)
{
    int i = axis == RectAxis::Horizontal ? 0 : 1;
    float parentSize = 0.0f;
    if (const RectTransform* parent = ParentRect())
    {
        parentSize = parent->Size()[i];
    }
    // Solves SizeIn for the delta: anchors 0 and 1, a parent of 300 and a wanted size of 100 give
    // -200. With anchors apart, the size changes again when the parent is resized.
    _sizeDelta[i] = size - (_anchorMax[i] - _anchorMin[i]) * parentSize;
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size)
{
    int i = (edge == RectEdge::Left || edge == RectEdge::Right) ? 0 : 1;
    bool fromEnd = edge == RectEdge::Right || edge == RectEdge::Top;
    float anchor = fromEnd ? 1.0f : 0.0f;
    _anchorMin[i] = anchor;
    _anchorMax[i] = anchor;
    _sizeDelta[i] = size;
    // Position is the pivot's distance from the edge, negative when measured from the right or
    // top. Inset 10, size 50 and pivot 0.5 give 35 from the left and -35 from the right.
    _anchoredPosition[i] = fromEnd ? -inset - size * (1.0f - _pivot[i]) : inset + size * _pivot[i];
}

glm::mat3 RectTransform::LocalToScreen() const { return ComputeFrame().toScreen; }

std::array<glm::vec2, 4> RectTransform::WorldCorners() const
{
    Frame frame = ComputeFrame();
    const Rect& r = frame.rect;
    return {ui_math::Apply(frame.toScreen, {r.x, r.y}), ui_math::Apply(frame.toScreen, {r.x, r.y + r.height}),
            ui_math::Apply(frame.toScreen, {r.x + r.width, r.y + r.height}),
            ui_math::Apply(frame.toScreen, {r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const
{
    Frame frame = ComputeFrame();
    return ui_math::Bounds(frame.toScreen, frame.rect);
}

glm::vec2 RectTransform::ScreenCenter() const
{
    Frame frame = ComputeFrame();
    const Rect& r = frame.rect;
    return ui_math::Apply(frame.toScreen, {r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

std::optional<glm::vec2> RectTransform::ScreenToLocal(glm::vec2 screenPoint) const
{
    glm::mat3 m = LocalToScreen();
    float det = glm::determinant(m);
    // Written as a negated comparison so that a NaN determinant is refused too. A zero scale on
    // this node or one above it also ends here.
    if (!(std::abs(det) > 1e-12f))
    {
        return std::nullopt;
    }
    return ui_math::Apply(glm::inverse(m), screenPoint);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const
{
    Frame frame = ComputeFrame();
    float det = glm::determinant(frame.toScreen);
    if (!(std::abs(det) > 1e-12f))
    {
        return false;
    }
    // Testing in local units handles rotated rectangles as well; points on the edges count as
    // inside.
    glm::vec2 local = ui_math::Apply(glm::inverse(frame.toScreen), screenPoint);
    const Rect& r = frame.rect;
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

RectTransform* RectTransform::ParentRect() const
{
    Node* parent = GetNode().Parent();
    if (parent == nullptr)
    {
        return nullptr;
    }
    if (parent == _cachedParent)
    {
        // An empty handle counts as not found, so a parent without a RectTransform is searched
        // again on each call and one added later is picked up.
        if (RectTransform* cached = _cachedParentRect.Get())
        {
            return cached;
        }
    }
    RectTransform* rect = parent->GetComponent<RectTransform>();
    _cachedParent = parent;
    _cachedParentRect = Handle<RectTransform>(rect);
    return rect;
}

Canvas* RectTransform::GetCanvas() const
{
    Canvas* found = nullptr;
    for (Node* node = &GetNode(); node != nullptr; node = node->Parent())
    {
        Canvas* canvas = node->GetComponent<Canvas>();
        if (canvas != nullptr && canvas->IsEnabled())
        {
            // The climb goes on after a match, so the outermost enabled canvas replaces a nested
            // one.
            found = canvas;
        }
    }
    return found;
}

void RectTransform::NotifyIfDimensionsChanged()
{
    glm::vec2 size = Size();
    if (_notifiedSize && *_notifiedSize == size)
    {
        return;
    }
    // Stored before the listeners run, so a listener that leads back here with the same size
    // returns at the check above.
    _notifiedSize = size;
    for (IRectDimensionsListener* listener : GetNode().GetComponents<IRectDimensionsListener>())
    {
        auto* component = dynamic_cast<Component*>(listener);
        // A listener that is not a Component has no enabled state and is told regardless.
        if (component == nullptr || component->IsActiveAndEnabled())
        {
            listener->OnRectTransformDimensionsChange();
        }
    }
    _dimensionsChanged.Invoke();
}

RectTransform& RequireRect(Node& node)
{
    if (RectTransform* rect = node.GetComponent<RectTransform>())
    {
        return *rect;
    }
    return node.AddComponent<RectTransform>();
}
} // namespace engine
