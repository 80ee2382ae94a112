// A viewport over a larger content rectangle, scrolled by dragging: horizontally, vertically or both, with an
// elastic, clamped or unrestricted edge, and inertia that decays by the deceleration rate per second. The four
// drag handlers are virtual and public, so a subclass can route a drag elsewhere and still call the base ones.
// Normalized positions run 0..1: left to right, bottom to top.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/render_types.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/ui_event.h"

#include <glm/vec2.hpp>

namespace engine
{
class RectTransform;

class ScrollRect : public Clonable<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    ScrollRect() = default;
    // Listeners are not copied.
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = Handle<RectTransform>(content); }
    // The scroll view's own rectangle when not set.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = Handle<RectTransform>(viewport); }

    bool Horizontal() const { return _horizontal; }
    bool Vertical() const { return _vertical; }
    void SetHorizontal(bool on) { _horizontal = on; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType Movement() const { return _movement; }
    void SetMovement(MovementType movement) { _movement = movement; }
    // Seconds the elastic return takes (roughly).
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    // Fraction of the velocity left after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }

    glm::vec2 NormalizedPosition() const;
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetNormalizedPosition(glm::vec2 position);
    void SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(position, 0); }
    void SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(position, 1); }
    // Raised with the normalized position whenever the content moves.
    UiEvent<glm::vec2>& OnValueChanged() { return _onValueChanged; }

    // Content and viewport bounds in the viewport's units.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Advances inertia and the elastic return by `deltaTime` (LateUpdate does this with the unscaled delta).
    void StepMovement(float deltaTime);

protected:
    void OnCloned(const CloneMap& map) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetNormalizedPosition(float value, int axis);
    // How far the content must move (with `delta` applied) to be back inside the view.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    bool CanScroll() const;

    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movement = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    glm::vec2 _velocity{0.0f};
    bool _dragging = false;
    glm::vec2 _pointerStart{0.0f};
    glm::vec2 _contentStart{0.0f};
    glm::vec2 _previousPosition{0.0f};
    UiEvent<glm::vec2> _onValueChanged;
};
} // namespace engine
