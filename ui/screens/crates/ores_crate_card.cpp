/*
 * Draws an amount of ore for the card and shows it. Init and ReInit draw a new amount, while
 * Refresh only checks the ore again and redraws when it has changed.
 */
#include "ui/screens/crates/ores_crate_card.h"

#include "game/crates/crate_rewards.h"
#include "game/data/ore_data.h"
#include "game/state/game_state.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void OresCrateCard::Init(const Data::Crates::OresRange& range, Data::OreData* ore)
{
    _oreRange = range;
    _ore = ore;
    _quantity = CrateRewards::DrawOres(_oreRange, Random());
    Show();
}

void OresCrateCard::UpdateOre()
{
    if (State::GameState* state = GameState())
    {
        // Without a game state the card keeps the ore it had. CardOre is given _depth so that
        // cards of different depth can be told apart.
        _ore = CrateRewards::CardOre(*state, _ore, _depth);
    }
}

void OresCrateCard::ReInit()
{
    UpdateOre();
    _quantity = CrateRewards::DrawOres(_oreRange, Random());
    Show();
}

void OresCrateCard::Refresh()
{
    // Only the ore can go stale between two paid openings; the amount stays as drawn.
    Data::OreData* before = _ore;
    UpdateOre();
    if (_ore != before)
    {
        Show();
    }
}

void OresCrateCard::Show()
{
    // A card with no ore still draws, in the secondary tint.
    const engine::Color tint = _ore != nullptr ? _ore->Tint() : CrateLook::Secondary;
    ShowLook(Theme::Default().IconGlyph(_ore != nullptr ? _ore->Image() : std::string()), tint,
             CrateLook::CardFace(tint));
    SetQuantity(std::to_string(_quantity));
    SetName(_ore != nullptr ? _ore->Name() : std::string());
}
} // namespace Dravik::UI::MenuElements
