// A crate card of cash: a percent of the planet value, drawn again each time the crates screen shows, so the
// card follows the planet value.
#pragma once

#include "game/data/crates/crate_data.h"
#include "ui/screens/crates/crate_card_view.h"

namespace Dravik::UI::MenuElements
{
class CashCrateCard : public engine::Clonable<CashCrateCard, CrateCardView>
{
public:
    void InitLowValue(const Data::Crates::CashRange& range);
    void InitHighValue(const Data::Crates::CashRange& range);
    void ReInit() override;
    void Refresh() override { ReInit(); }
    double Quantity() const { return _quantity; }
    const char* GetAnalyticsStringId() const { return lowValue ? "CashLow" : "CashHigh"; }

private:
    double _quantity = 0.0;
    Data::Crates::CashRange _cashRange;
    bool lowValue = true;
};
} // namespace Dravik::UI::MenuElements
