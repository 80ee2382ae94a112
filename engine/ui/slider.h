// A value between min and max (0..1 by default), set by pressing and dragging along the track: the fill rect's
// parent, else the handle rect's parent, else the slider's own rectangle. The fill grows from the start edge to
// the value; the handle sits at the value.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

#include <glm/vec2.hpp>

namespace engine
{
class RectTransform;

class Slider : public Clonable<Slider, Selectable>, public IInitializePotentialDragHandler, public IDragHandler
{
public:
    enum class Direction
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Slider() = default;
    // Listeners are not copied.
    Slider(const Slider& other);

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // InvalidArgumentError when min is above max. The value is clamped into the new range.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction);

    float Value() const { return _value; }
    // Clamped (and rounded with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);
    UiEvent<float>& OnValueChanged() { return _onValueChanged; }

    RectTransform* FillRect() const { return _fill.Get(); }
    RectTransform* HandleRect() const { return _handle.Get(); }
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnCloned(const CloneMap& map) override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(glm::vec2 screenPoint);
    RectTransform& Track() const;

    float _min = 0.0f;
    float _max = 1.0f;
    bool _wholeNumbers = false;
    Direction _direction = Direction::LeftToRight;
    float _value = 0.0f;
    Handle<RectTransform> _fill;
    Handle<RectTransform> _handle;
    UiEvent<float> _onValueChanged;
};
} // namespace engine
