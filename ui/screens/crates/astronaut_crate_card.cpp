/*
 * Draws one astronaut from a list of candidates and shows it on the card. Init stores the list and
 * ReInit draws from it again, so a redraw needs no new list; both end in UpdateVisuals. Refresh
 * keeps the drawn astronaut and adds only the strength text to the base refresh. The card holds
 * plain pointers to the astronaut states and does not own them.
 */
#include "ui/screens/crates/astronaut_crate_card.h"

#include "engine/core/clone_map.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "framework/format/display_format.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/crates/crate_rewards.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/astronaut_state.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/theme/theme.h"

namespace Dravik::UI::MenuElements
{
void AstronautCrateCard::Init(const std::vector<State::AstronautState*>& astronauts)
{
    _astronauts = astronauts;
    ReInit();
}

void AstronautCrateCard::ReInit()
{
    const int pick = CrateRewards::DrawIndex(static_cast<int>(_astronauts.size()), Random());
    // A negative pick leaves the card without an astronaut, and UpdateVisuals then shows a
    // question mark and no quantity.
    _astronaut = pick >= 0 ? _astronauts[static_cast<std::size_t>(pick)] : nullptr;
    UpdateVisuals();
}

void AstronautCrateCard::Refresh()
{
    CrateCardView::Refresh();
    UpdateStrengthUI(); // the level may have changed
}

void AstronautCrateCard::UpdateVisuals()
{
    UpdateTraitIcons();
    UpdateStrengthUI();
    const Data::Astronauts::AstronautData* data = _astronaut != nullptr ? _astronaut->Astronaut : nullptr;
    const engine::Color tint = data != nullptr ? CrateLook::AstronautColor(data->Rarity()) : CrateLook::Secondary;
    ShowLook(Theme::Default().Glyph("astronauts"), tint, CrateLook::CardFace(tint));
    SetQuantity(data != nullptr ? "+1" : "");
    SetName(data != nullptr ? data->Name() : std::string("?"));
}

void AstronautCrateCard::UpdateTraitIcons()
{
    // All icons go off first, because a redraw may bring another astronaut whose traits would
    // otherwise add to the old ones.
    for (int i = 0; i < 3; ++i)
    {
        SetTraitIconActive(i, false);
    }
    if (_astronaut == nullptr || _astronaut->Astronaut == nullptr)
    {
        return;
    }
    for (const Data::Astronauts::TraitData& trait : _astronaut->Astronaut->GetTraitData())
    {
        // The trait's number is the icon's slot; a number outside 0 to 2 is ignored by
        // SetTraitIconActive.
        SetTraitIconActive(static_cast<int>(trait.Trait()), true);
    }
}

float AstronautCrateCard::GetTraitsStrength() const
{
    // The empty check protects front(), which is undefined on an empty list.
    if (_astronaut == nullptr || _astronaut->Astronaut == nullptr || _astronaut->Astronaut->GetTraitData().empty())
    {
        return 0.0f;
    }
    return _astronaut->Astronaut->GetTraitData().front().TraitStrength();
}

void AstronautCrateCard::UpdateStrengthUI()
{
    if (_traits.strengthText == nullptr)
    {
        return;
    }
    // The strength every astronaut view shows: its first trait at its level.
    const float strength = _astronaut != nullptr ? Core::AstronautRules::ShownStrength(*_astronaut) : 0.0f;
    _traits.strengthText->SetText("x" + DisplayFormat::FormatNumberAstronautStrength(strength));
    _traits.strengthText->GetNode().SetActive(_astronaut != nullptr);
}

void AstronautCrateCard::SetTraitIconActive(int trait, bool active)
{
    if (trait >= 0 && trait < 3 && _traits.traitIcons[static_cast<std::size_t>(trait)] != nullptr)
    {
        _traits.traitIcons[static_cast<std::size_t>(trait)]->SetActive(active);
    }
}

void AstronautCrateCard::OnCloned(const engine::CloneMap& map)
{
    CrateCardView::OnCloned(map);
    for (engine::Node*& icon : _traits.traitIcons)
    {
        icon = map.Remap(icon);
    }
    // Like the icons above, the label must point into the clone, or the copy would write to the
    // source card. The astronaut pointers are game state, not nodes, and stay as they are.
    _traits.strengthText = map.Remap(_traits.strengthText);
}
} // namespace Dravik::UI::MenuElements
