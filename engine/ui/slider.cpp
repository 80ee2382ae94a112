/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle rectangle.
 * Setters and pointer input end in Set, which clamps, rounds if asked, stores, refreshes the
 * visuals and then notifies. Pointer presses and drags are turned into a fraction along the track
 * and go through SetNormalizedValue. Direction affects just the mapping between that fraction and
 * the screen, not the stored value.
 */
#include "engine/ui/slider.h"

#include "engine/core/clone_map.h"
#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine
{
Slider::Slider(const Slider& other)
    : Clonable(other), IInitializePotentialDragHandler(other), IDragHandler(other), _min(other._min), _max(other._max),
      _wholeNumbers(other._wholeNumbers), _direction(other._direction), _value(other._value), _fill(other._fill),
      _handle(other._handle)
{
}

void Slider::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    _fill = map.Remap(_fill);
    _handle = map.Remap(_handle);
}

void Slider::SetRange(float min, float max)
{
    // Written as a negated comparison so that a NaN bound is rejected too.
    if (!(min <= max))
    {
        throw InvalidArgumentError("a slider's minimum cannot be above its maximum");
    }
    _min = min;
    _max = max;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(Direction direction)
{
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

// An empty range, where both bounds are equal, gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }

void Slider::SetNormalizedValue(float normalized) { SetValue(_min + (_max - _min) * normalized); }

void Slider::SetFillRect(RectTransform* fill)
{
    _fill = Handle<RectTransform>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* handle)
{
    _handle = Handle<RectTransform>(handle);
    UpdateVisuals();
}

void Slider::Set(float value, bool notify)
{
    // NaN becomes the minimum here because std::clamp would let it through: its comparisons with
    // NaN are all false.
    float clamped = std::clamp(std::isnan(value) ? _min : value, _min, _max);
    if (_wholeNumbers)
    {
        clamped = std::round(clamped);
    }
    if (clamped == _value)
    {
        // The visuals are refreshed even for an unchanged value, since the range may have changed
        // around it: 5 in 0..10 sits at 0.5, but in 0..20 at 0.25.
        UpdateVisuals();
        return;
    }
    _value = clamped;
    UpdateVisuals();
    if (notify)
    {
        // Raised last, so a listener that reads the slider sees the new value and moved anchors.
        _onValueChanged.Invoke(_value);
    }
}

void Slider::UpdateVisuals()
{
    bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    int axis = vertical ? 1 : 0;
    float n = NormalizedValue();
    if (RectTransform* fill = _fill.Get())
    {
        glm::vec2 min = fill->AnchorMin();
        glm::vec2 max = fill->AnchorMax();
        // Just the anchors along the sliding axis change; the other axis keeps its layout. At a
        // fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        min[axis] = reversed ? 1.0f - n : 0.0f;
        max[axis] = reversed ? 1.0f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handle.Get())
    {
        glm::vec2 min = handle->AnchorMin();
        glm::vec2 max = handle->AnchorMax();
        min[axis] = max[axis] = reversed ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform& Slider::Track() const
{
    for (const Handle<RectTransform>& part : {_fill, _handle})
    {
        if (RectTransform* rect = part.Get())
        {
            // A part without a parent rectangle is passed over, and the next one is tried.
            if (RectTransform* parent = rect->ParentRect())
            {
                return *parent;
            }
        }
    }
    return RequireRect(GetNode());
}

void Slider::UpdateFromPointer(glm::vec2 screenPoint)
{
    RectTransform& track = Track();
    std::optional<glm::vec2> local = track.ScreenToLocal(screenPoint);
    if (!local)
    {
        return;
    }
    Rect rect = track.GetRect();
    bool vertical = _direction == Direction::BottomToTop || _direction == Direction::TopToBottom;
    bool reversed = _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
    float length = vertical ? rect.height : rect.width;
    if (!(length > 0.0f))
    {
        return;
    }
    // The rectangle's origin is subtracted because local points need not start at 0: with x at
    // -100 and a width of 200, a local x of 50 gives 0.75, or 0.25 when reversed.
    float n = vertical ? (local->y - rect.y) / length : (local->x - rect.x) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    Selectable::OnPointerDown(eventData);
    if (IsInteractable())
    {
        UpdateFromPointer(eventData.position);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // A slider follows the finger from its first movement.
    eventData.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& eventData)
{
    // Checked on each drag event, so a slider disabled in mid-drag stops following the finger.
    if (IsInteractable())
    {
        UpdateFromPointer(eventData.position);
    }
}
} // namespace engine
