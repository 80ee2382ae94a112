// A crate card of boost charges: one entry of the crate's boost list, drawn evenly. A crate without boosts
// (which the data check refuses) deals a card that shows and pays nothing.
#pragma once

#include "game/data/crates/crate_data.h"
#include "ui/screens/crates/crate_card_view.h"

#include <vector>

namespace Dravik::UI::MenuElements
{
class BoostCrateCard : public engine::Clonable<BoostCrateCard, CrateCardView>
{
public:
    void Init(const std::vector<Data::Crates::BoostsQuantities>& entries);
    void ReInit() override;
    const Data::Crates::BoostsQuantities& BoostDetails() const { return _boostDetails; }

private:
    Data::Crates::BoostsQuantities _boostDetails;
    std::vector<Data::Crates::BoostsQuantities> _boostData;
};
} // namespace Dravik::UI::MenuElements
