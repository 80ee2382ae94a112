// A crate card of relics: the crate's fixed amount.
#pragma once

#include "ui/screens/crates/crate_card_view.h"

namespace Dravik::UI::MenuElements
{
class RelicsCrateCard : public engine::Clonable<RelicsCrateCard, CrateCardView>
{
public:
    void Init(int quantity);
    void ReInit() override {}
    int Quantity() const { return _quantity; }

private:
    int _quantity = 0;
};
} // namespace Dravik::UI::MenuElements
