// The tile after a tab's slot cards that offers the next smelter or crafter slot for cash; its price turns red
// while the player cannot afford it. A click only asks: the production screen buys.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Label;
} // namespace engine

namespace Dravik::State
{
class ProductionState;
class WalletState;
} // namespace Dravik::State

namespace Dravik::UI
{
class ProductionSlotPurchase : public engine::Component
{
public:
    struct Parts
    {
        engine::Label* priceTag = nullptr;
        // The smelt or craft glyph.
        engine::Label* purchaseImage = nullptr;
        const char* smeltSprite = "building_smelter";
        const char* craftSprite = "building_crafter";
    };
    explicit ProductionSlotPurchase(Parts parts) : _parts(parts) {}

    bool SmeltingSlot() const { return _smeltingSlot; }
    void SetSmeltingSlot(bool smelting) { _smeltingSlot = smelting; }
    float CurrentPrice() const { return _currentPrice; }

    void SetUp();
    void SlotClicked();

protected:
    void Update() override;

private:
    bool Affordable() const;

    Parts _parts;
    State::WalletState* _walletState = nullptr;
    State::ProductionState* _productionState = nullptr;
    float _currentPrice = 0.0f;
    bool _smeltingSlot = true;
};
} // namespace Dravik::UI
