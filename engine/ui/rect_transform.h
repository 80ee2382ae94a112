// The layout rectangle of a UI node: anchors in the parent's rectangle, pivot, anchored position and size delta.
// Scale and z-rotation are the node's own local scale (x, y) and rotation about z; the node's local position is
// not used by UI layout. Rectangles are in canvas units; a root Canvas maps them to screen pixels (origin
// bottom-left, y up). Values are computed on demand from the current settings, so a change shows at once.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/render_types.h"
#include "engine/ui/ui_event.h"

#include <array>
#include <functional>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <optional>

namespace engine
{
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class Mask;
class RectMask2D;

enum class RectAxis
{
    Horizontal,
    Vertical,
};

enum class RectEdge
{
    Left,
    Right,
    Top,
    Bottom,
};

// Active and enabled components on the same node as a RectTransform implementing this hear when its size
// changes, as do the listeners added to the RectTransform; both also at its first layout.
class IRectDimensionsListener
{
public:
    virtual ~IRectDimensionsListener() = default;
    virtual void OnRectTransformDimensionsChange() = 0;
};

class RectTransform : public Clonable<RectTransform>
{
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMin(glm::vec2 anchor) { _anchorMin = anchor; }
    void SetAnchorMax(glm::vec2 anchor) { _anchorMax = anchor; }
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = pivot; }
    // Pivot relative to the anchor reference point (the pivot's place in the anchor rectangle).
    glm::vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(glm::vec2 position) { _anchoredPosition = position; }
    // Size minus the size of the anchor rectangle (the plain size when both anchors coincide).
    glm::vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(glm::vec2 size) { _sizeDelta = size; }
    // Lower-left and upper-right corners relative to the anchor rectangle's corners. Setting one keeps the other.
    glm::vec2 OffsetMin() const;
    glm::vec2 OffsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Anchors (0,0)-(1,1), offsets 0: fills the parent.
    void Stretch();

    glm::vec2 LocalScale() const;
    void SetLocalScale(glm::vec2 scale);
    // Degrees, counter-clockwise.
    float ZRotation() const;
    void SetZRotation(float degrees);

    // Rectangle relative to the pivot, in this node's units.
    Rect GetRect() const;
    glm::vec2 Size() const;
    // Keeps the anchors; changes the size delta so the size becomes `size` on that axis.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors both ends to the edge and places the rectangle `inset` from it with this size (what layout groups do).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // This node's units to screen pixels.
    glm::mat3 LocalToScreen() const;
    // Screen pixels of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> WorldCorners() const;
    // Axis-aligned screen bounds of the corners.
    Rect ScreenRect() const;
    glm::vec2 ScreenCenter() const;
    // The screen point in this node's units (pivot at 0), nullopt when the transform cannot be inverted.
    std::optional<glm::vec2> ScreenToLocal(glm::vec2 screenPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    // The RectTransform of the parent node, or nullptr.
    RectTransform* ParentRect() const;
    // The root canvas above (or on) this node, or nullptr.
    Canvas* GetCanvas() const;

    UiListenerId AddDimensionsChangedListener(std::function<void()> listener)
    {
        return _dimensionsChanged.AddListener(std::move(listener));
    }
    void RemoveDimensionsChangedListener(UiListenerId id) { _dimensionsChanged.RemoveListener(id); }
    // Called by the layout pass: notifies when the size differs from the last notified one (and the first time).
    void NotifyIfDimensionsChanged();
    // Forget the last notified size so the next layout pass notifies again.
    void ResetDimensionsNotification() { _notifiedSize.reset(); }

    // Parent rectangle in the parent's units (relative to its pivot) and its transform to screen pixels.
    struct Frame
    {
        Rect rect;
        glm::mat3 toScreen{1.0f};
    };
    Frame ComputeFrame() const;
    Frame ComputeFrame(const Frame& parent) const;
    // The size this rectangle has in a parent of `parentSize`.
    glm::vec2 SizeIn(glm::vec2 parentSize) const { return (_anchorMax - _anchorMin) * parentSize + _sizeDelta; }

    // Called by Canvas: the canvas on this node, which then decides the rectangle.
    void SetCanvas(Canvas* canvas);

    // The first UI component of each kind on this node (enabled or not), found again only when the node's
    // components change: the per-frame passes ask for them at every node.
    struct Parts
    {
        Handle<Graphic> graphic;
        Handle<Mask> mask;
        Handle<RectMask2D> rectMask;
        Handle<CanvasGroup> group;
        Handle<LayoutGroup> layout;
        Handle<ContentSizeFitter> fitter;
    };
    const Parts& GetParts() const;

private:
    // The canvas on this node when it is an enabled root canvas, else nullptr.
    const Canvas* RootCanvasHere() const;

    glm::vec2 _anchorMin{0.5f, 0.5f};
    glm::vec2 _anchorMax{0.5f, 0.5f};
    glm::vec2 _pivot{0.5f, 0.5f};
    glm::vec2 _anchoredPosition{0.0f, 0.0f};
    glm::vec2 _sizeDelta{100.0f, 100.0f};
    std::optional<glm::vec2> _notifiedSize;
    Handle<Canvas> _canvas;
    // The parent's RectTransform as last found, kept while the node has that parent; layout asks for it a lot.
    mutable const Node* _cachedParent = nullptr;
    mutable Handle<RectTransform> _cachedParentRect;
    mutable Parts _parts;
    mutable std::size_t _partsCount = 0;
    mutable const Component* _partsLast = nullptr;
    UiEvent<> _dimensionsChanged;
};

// The node's RectTransform, added when missing.
RectTransform& RequireRect(Node& node);
} // namespace engine
