/*
 * Finds the toggle above the label and listens to it from Start until OnDestroy, recolouring the
 * label at each change.
 */
#include "framework/widgets/toggle_label_color.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"

void ToggleLabelColor::Start()
{
    toggle = GetNode().GetComponentInParent<engine::Toggle>(true);
    text = GetNode().GetComponent<engine::Label>();
    if (toggle)
    {
        toggle->OnValueChanged().AddListener(this, &ToggleLabelColor::OnToggleValueChanged);
        // The listener hears later changes, so the present state is applied once by hand.
        OnToggleValueChanged(toggle->IsOn());
    }
}

void ToggleLabelColor::OnDestroy()
{
    if (toggle)
    {
        // Without this the toggle could call a destroyed component.
        toggle->OnValueChanged().RemoveListener(this, &ToggleLabelColor::OnToggleValueChanged);
    }
}

void ToggleLabelColor::OnToggleValueChanged(bool isOn)
{
    if (text)
    {
        text->SetColor(isOn ? toggleOnColor : engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}
