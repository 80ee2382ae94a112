// Base of the controls a finger operates: interactable (and the canvas groups above allowing it), a colour tint
// of the target graphic for the normal, pressed and disabled states, and a scale while pressed.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/ui/event_handlers.h"

#include <glm/vec3.hpp>

namespace engine
{
class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler
{
public:
    enum class State
    {
        Normal,
        Pressed,
        Disabled,
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on);
    // Its own flag and every canvas group above allowing interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    State CurrentState() const;

    // The graphic the tints go to (by default the first graphic on the node, found at Awake).
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const Color& NormalColor() const { return _normal; }
    const Color& PressedColor() const { return _pressedColor; }
    const Color& DisabledColor() const { return _disabled; }
    void SetColors(const Color& normal, const Color& pressed, const Color& disabled);
    // The node's scale while pressed, relative to its scale at the press (1: no change).
    float PressedScale() const { return _pressedScale; }
    void SetPressedScale(float scale) { _pressedScale = scale; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);
    void OnCloned(const CloneMap& map) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    // Applies the tint of the current state now.
    void ApplyState();

private:
    void EndPress();

    bool _interactable = true;
    bool _pressed = false;
    Handle<Graphic> _target;
    Color _normal = Color::White;
    Color _pressedColor{0.94f, 0.94f, 0.94f, 1.0f};
    Color _disabled{1.0f, 1.0f, 1.0f, 0.4f};
    float _pressedScale = 1.0f;
    glm::vec3 _scaleAtPress{1.0f};
    State _shown = State::Normal;
};
} // namespace engine
