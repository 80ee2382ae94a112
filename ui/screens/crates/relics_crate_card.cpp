/*
 * Shows the relic amount given to Init; ReInit is empty, so the card changes only when Init is
 * called again.
 */
#include "ui/screens/crates/relics_crate_card.h"

#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void RelicsCrateCard::Init(int quantity)
{
    _quantity = quantity;
    ShowLook(Theme::Default().Glyph("relics"), CrateLook::Relics, CrateLook::CardFace(CrateLook::Relics));
    SetQuantity(std::to_string(quantity));
    SetName("Relics");
}
} // namespace Dravik::UI::MenuElements
