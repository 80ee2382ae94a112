/*
 * Draws one entry from a stored list of boosts and shows its name and quantity. Init keeps its own
 * copy of the list, from which ReInit can draw again.
 */
#include "ui/screens/crates/boost_crate_card.h"

#include "game/crates/crate_rewards.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void BoostCrateCard::Init(const std::vector<Data::Crates::BoostsQuantities>& entries)
{
    _boostData = entries;
    ReInit();
}

void BoostCrateCard::ReInit()
{
    const int a = CrateRewards::DrawIndex(static_cast<int>(_boostData.size()), Random());
    // Without a draw a default entry replaces the last one, so no earlier boost stays on the card.
    _boostDetails = a >= 0 ? _boostData[static_cast<std::size_t>(a)] : Data::Crates::BoostsQuantities{};
    const Data::Boosts::BoostData* boost = _boostDetails.boost.Get();
    ShowLook(Theme::Default().Glyph("boosts"), CrateLook::Boost, CrateLook::CardFace(CrateLook::Boost));
    SetQuantity("x" + std::to_string(_boostDetails.quantity));
    SetName(boost != nullptr ? boost->Name() : std::string());
}
} // namespace Dravik::UI::MenuElements
