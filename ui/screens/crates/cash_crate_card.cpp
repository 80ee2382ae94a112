/*
 * Draws a cash amount from a stored range and the current planet value and shows it as currency.
 * Both Init methods must set the flag and the range before ReInit, which passes the flag on
 * inverted: true there asks for the high-value draw.
 */
#include "ui/screens/crates/cash_crate_card.h"

#include "framework/format/display_format.h"
#include "game/crates/crate_rewards.h"
#include "game/state/game_state.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void CashCrateCard::InitLowValue(const Data::Crates::CashRange& range)
{
    lowValue = true;
    _cashRange = range;
    ReInit();
}

void CashCrateCard::InitHighValue(const Data::Crates::CashRange& range)
{
    lowValue = false;
    _cashRange = range;
    ReInit();
}

void CashCrateCard::ReInit()
{
    State::GameState* state = GameState();
    // Without a game state the draw uses a planet value of 0.
    const double planetValue = state != nullptr ? state->PlanetValueLarge() : 0.0;
    _quantity = CrateRewards::DrawCash(planetValue, _cashRange, !lowValue, Random());
    ShowLook(Theme::Default().Glyph("cash"), CrateLook::Cash, CrateLook::CardFace(CrateLook::Cash));
    SetQuantity(DisplayFormat::DisplayCurrency(_quantity));
    SetName("Cash");
}
} // namespace Dravik::UI::MenuElements
