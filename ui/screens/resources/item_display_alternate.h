// One card of the two-column resources screen: an entry with its own sell-all and stop-auto buttons.
#pragma once

#include "ui/screens/resources/item_display.h"

namespace Dravik::UI
{
class ItemDisplayAlternate : public ItemDisplay
{
public:
    using ItemDisplay::ItemDisplay;

    void Bind(State::IResourceItem* item) override;
    void UpdateAuto() override;
    void Select(bool active) override;
    void PlaySound();
    // Sells the whole stock, fractions included.
    void SellButtonPressed();
    void StopAutoSell();

protected:
    std::string FormatValue(double value) const override;
    void OnHoldToggled() override { PlaySound(); }
    void OnDisable() override;
};
} // namespace Dravik::UI
