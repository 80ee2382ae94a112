// A crate card of ore. Each card keeps the ore the deck gave it while the player owns that ore; once it is gone
// (planet travel retires the stock) the card takes an ore the player holds now, so it never shows what it would
// not pay.
#pragma once

#include "game/data/crates/crate_data.h"
#include "ui/screens/crates/crate_card_view.h"

namespace Dravik::Data
{
class OreData;
} // namespace Dravik::Data

namespace Dravik::UI::MenuElements
{
class OresCrateCard : public engine::Clonable<OresCrateCard, CrateCardView>
{
public:
    void Init(const Data::Crates::OresRange& range, Data::OreData* ore);
    // Which ore card of the deck this is: 0 the first (the latest ore), 1 the next (the ore before it), ...
    void SetDepth(int depth) { _depth = depth; }
    void ReInit() override;
    void Refresh() override;
    void UpdateOre();
    int Quantity() const { return _quantity; }
    Data::OreData* Ore() const { return _ore; }

private:
    void Show();

    int _quantity = 0;
    Data::OreData* _ore = nullptr;
    Data::Crates::OresRange _oreRange;
    int _depth = 0;
};
} // namespace Dravik::UI::MenuElements
