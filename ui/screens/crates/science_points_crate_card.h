// A crate card of science points: the first of its kind draws from the high band, the others from the low one.
#pragma once

#include "game/data/crates/crate_data.h"
#include "ui/screens/crates/crate_card_view.h"

namespace Dravik::UI::MenuElements
{
class SciencePointsCrateCard : public engine::Clonable<SciencePointsCrateCard, CrateCardView>
{
public:
    void InitLowValue(const Data::Crates::SciencePointsRange& range);
    void InitHighValue(const Data::Crates::SciencePointsRange& range);
    void ReInit() override;
    int Quantity() const { return _quantity; }
    const char* GetAnalyticsStringId() const { return lowValue ? "SciencePointsLow" : "SciencePointsHigh"; }

private:
    int _quantity = 0;
    bool lowValue = true;
    Data::Crates::SciencePointsRange _sciencePointsRange;
};
} // namespace Dravik::UI::MenuElements
