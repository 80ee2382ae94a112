/*
 * Switches a tab between its active and inactive look, underline and text colour together; a part
 * left null is skipped.
 */
#include "ui/screens/production/production_tab_button.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"

namespace Dravik::UI
{
void ProductionTabButton::SetButtonActive(bool state)
{
    if (_parts.underline != nullptr)
    {
        _parts.underline->SetActive(state);
    }
    if (_parts.text != nullptr)
    {
        _parts.text->SetColor(state ? _parts.activeColor : _parts.inactiveColor);
    }
}
} // namespace Dravik::UI
