// A tap target: raises onClick when a finger goes down and up on it (or on its children) without dragging
// something else, while it is interactable.
#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine
{
class Button : public Clonable<Button, Selectable>, public IPointerClickHandler
{
public:
    Button() = default;
    // Listeners are not copied: a copy starts without any.
    Button(const Button& other) : Clonable(other), IPointerClickHandler(other) {}

    UiEvent<>& OnClick() { return _onClick; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> _onClick;
};
} // namespace engine
