/*
 * Shows the price of the next slot and keeps its colour in step with the wallet. SetUp caches the
 * wallet and production state and reads the price once, for a smelter or a crafter by
 * _smeltingSlot; Update then only recolours. So SetSmeltingSlot must come before SetUp, and SetUp
 * must run again once the price changes.
 */
#include "ui/screens/production/production_slot_purchase.h"

#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "framework/format/display_format.h"
#include "game/core/production.h"
#include "game/state/game_state.h"
#include "ui/screens/production/production_ui.h"
#include "ui/theme/theme.h"

namespace Dravik::UI
{
void ProductionSlotPurchase::SetUp()
{
    State::GameState* state = ProductionUi::GameState();
    _walletState = state != nullptr ? &state->Wallet : nullptr;
    _productionState = state != nullptr ? &state->Production : nullptr;
    if (_productionState != nullptr)
    {
        _currentPrice = _smeltingSlot ? Core::Production::GetSmelterPrice(*_productionState)
                                      : Core::Production::GetCrafterPrice(*_productionState);
    }
    if (_parts.priceTag != nullptr)
    {
        _parts.priceTag->SetText(DisplayFormat::DisplayAmount(_currentPrice));
        _parts.priceTag->SetColor(Affordable() ? ProductionUi::White : ProductionUi::Short);
    }
    if (_parts.purchaseImage != nullptr)
    {
        _parts.purchaseImage->SetText(
            Theme::Default().IconGlyph(_smeltingSlot ? _parts.smeltSprite : _parts.craftSprite));
    }
}

bool ProductionSlotPurchase::Affordable() const
{
    // A balance equal to the price is enough; without a wallet the answer is false, even for a
    // price of 0.
    return _walletState != nullptr && _walletState->SoftCurrency >= static_cast<double>(_currentPrice);
}

void ProductionSlotPurchase::Update()
{
    if (_parts.priceTag != nullptr)
    {
        _parts.priceTag->SetColor(Affordable() ? ProductionUi::White : ProductionUi::Short);
    }
}

void ProductionSlotPurchase::SlotClicked()
{
    if (Events::GameEvents* hubs = ProductionUi::Hubs())
    {
        // Sent also when the player is short: the flag tells the listeners which case it is.
        hubs->UI.OnProductionSlotPurchaseAttempt(Affordable());
    }
}
} // namespace Dravik::UI
