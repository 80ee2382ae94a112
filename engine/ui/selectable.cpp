/*
 * Derives a control's state from its own flag, the canvas groups above it and whether it is
 * pressed, and shows it as a tint on the target graphic. Pointer down starts a press and records
 * the node's scale; pointer up, disabling or switching interaction off ends it and puts that scale
 * back. ApplyState remembers the state it last showed, and Update compares against it to catch
 * changes that arrive without a call.
 */
#include "engine/ui/selectable.h"

#include "engine/core/clone_map.h"
#include "engine/core/node.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine
{
Selectable::Selectable(const Selectable& other)
    : Component(other), IPointerDownHandler(other), IPointerUpHandler(other), _interactable(other._interactable),
      _target(other._target), _normal(other._normal), _pressedColor(other._pressedColor), _disabled(other._disabled),
      _pressedScale(other._pressedScale)
{
}

void Selectable::OnCloned(const CloneMap& map) { _target = map.Remap(_target); }

void Selectable::Awake()
{
    RequireRect(GetNode());
    if (!_target)
    {
        _target = Handle<Graphic>(GetNode().GetComponent<Graphic>());
    }
    ApplyState();
}

void Selectable::SetInteractable(bool on)
{
    _interactable = on;
    if (!on)
    {
        // Ends a press in progress first, so the pressed scale does not stay on a control that no
        // longer reacts.
        EndPress();
    }
    ApplyState();
}

bool Selectable::IsInteractable() const { return _interactable && CanvasGroup::AllowsInteraction(GetNode()); }

Selectable::State Selectable::CurrentState() const
{
    if (!IsInteractable())
    {
        return State::Disabled;
    }
    return _pressed ? State::Pressed : State::Normal;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    if (Graphic* old = _target.Get())
    {
        old->SetTint(Color::White);
    }
    _target = Handle<Graphic>(graphic);
    ApplyState();
}

void Selectable::SetColors(const Color& normal, const Color& pressed, const Color& disabled)
{
    _normal = normal;
    _pressedColor = pressed;
    _disabled = disabled;
    ApplyState();
}

void Selectable::ApplyState()
{
    _shown = CurrentState();
    if (Graphic* target = _target.Get())
    {
        target->SetTint(_shown == State::Disabled ? _disabled : _shown == State::Pressed ? _pressedColor : _normal);
    }
}

void Selectable::Update()
{
    // Canvas groups change interactivity without telling their selectables.
    if (CurrentState() != _shown)
    {
        ApplyState();
    }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    // A second pointer down during a press is ignored; recording the scale again would take the
    // already scaled size as the one to return to.
    if (!IsInteractable() || _pressed)
    {
        return;
    }
    _pressed = true;
    _scaleAtPress = GetNode().LocalScale();
    if (_pressedScale != 1.0f)
    {
        // Relative to the recorded scale, with z left alone: a node at 2 with a pressed scale of
        // 0.9 shows at 1.8 and goes back to 2.
        GetNode().SetLocalScale(_scaleAtPress * glm::vec3(_pressedScale, _pressedScale, 1.0f));
    }
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    EndPress();
    ApplyState();
}

void Selectable::OnDisable()
{
    EndPress();
    ApplyState();
}

void Selectable::EndPress()
{
    if (!_pressed)
    {
        return;
    }
    _pressed = false;
    if (_pressedScale != 1.0f)
    {
        GetNode().SetLocalScale(_scaleAtPress);
    }
}
} // namespace engine
