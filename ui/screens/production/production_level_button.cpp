/*
 * Writes the level number and shows or hides the upgrade arrow; the caller decides whether the
 * arrow shows, and a missing part is skipped.
 */
#include "ui/screens/production/production_level_button.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"

#include <string>

namespace Dravik::UI
{
void ProductionLevelButton::SetLevel(int level, bool state)
{
    if (_parts.text != nullptr)
    {
        _parts.text->SetText(std::to_string(level));
    }
    SetButtonActive(state);
}

void ProductionLevelButton::SetButtonActive(bool state)
{
    if (_parts.upgradeArrow != nullptr)
    {
        _parts.upgradeArrow->SetActive(state);
    }
}
} // namespace Dravik::UI
