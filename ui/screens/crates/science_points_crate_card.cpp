/*
 * Both Init methods store the range and the band before calling ReInit, which draws the amount and
 * shows it, so a later ReInit draws from the same band.
 */
#include "ui/screens/crates/science_points_crate_card.h"

#include "game/crates/crate_rewards.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void SciencePointsCrateCard::InitLowValue(const Data::Crates::SciencePointsRange& range)
{
    _sciencePointsRange = range;
    lowValue = true;
    ReInit();
}

void SciencePointsCrateCard::InitHighValue(const Data::Crates::SciencePointsRange& range)
{
    _sciencePointsRange = range;
    lowValue = false;
    ReInit();
}

void SciencePointsCrateCard::ReInit()
{
    // The flag is inverted for the draw: InitHighValue sets lowValue to false, so true is passed.
    _quantity = CrateRewards::DrawSciencePoints(_sciencePointsRange, !lowValue, Random());
    ShowLook(Theme::Default().Glyph("science"), CrateLook::Science, CrateLook::CardFace(CrateLook::Science));
    SetQuantity(std::to_string(_quantity));
    SetName("Science");
}
} // namespace Dravik::UI::MenuElements
