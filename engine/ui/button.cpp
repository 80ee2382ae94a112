/*
 * Passes clicks to the listeners only while active and interactable.
 */
#include "engine/ui/button.h"

namespace engine
{
void Button::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        _onClick.Invoke();
    }
}
} // namespace engine
