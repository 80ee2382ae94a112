/*
 * Builds a crate card of the requested kind: one common face of panel, edge, glyph, quantity and
 * name, then the component for that kind, which receives those parts. Astronaut cards also get
 * three trait icons and a strength label. The card comes back without a reward on it; the Init
 * methods of the concrete card types supply the data and make the first draw.
 */
#include "ui/screens/crates/crate_card_prefab.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/crates/astronaut_crate_card.h"
#include "ui/screens/crates/boost_crate_card.h"
#include "ui/screens/crates/cash_crate_card.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/screens/crates/ores_crate_card.h"
#include "ui/screens/crates/relics_crate_card.h"
#include "ui/screens/crates/science_points_crate_card.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::MenuElements
{
namespace
{
// NameOf and AddView switch over the same kinds and must stay in step. A kind without its own case
// falls to the default in both and becomes a boost card.
const char* NameOf(CrateCardKind kind)
{
    switch (kind)
    {
    case CrateCardKind::Astronaut:
        return "AstronautCrateCard";
    case CrateCardKind::Relics:
        return "RelicsCrateCard";
    case CrateCardKind::Ores:
        return "OresCrateCard";
    case CrateCardKind::SciencePoints:
        return "SciencePointsCrateCard";
    case CrateCardKind::Cash:
        return "CashCrateCard";
    default:
        return "BoostCrateCard";
    }
}

CrateCardView& AddView(engine::Node& node, CrateCardKind kind)
{
    switch (kind)
    {
    case CrateCardKind::Astronaut:
        return node.AddComponent<AstronautCrateCard>();
    case CrateCardKind::Relics:
        return node.AddComponent<RelicsCrateCard>();
    case CrateCardKind::Ores:
        return node.AddComponent<OresCrateCard>();
    case CrateCardKind::SciencePoints:
        return node.AddComponent<SciencePointsCrateCard>();
    case CrateCardKind::Cash:
        return node.AddComponent<CashCrateCard>();
    default:
        return node.AddComponent<BoostCrateCard>();
    }
}
} // namespace

CrateCardView& CrateCardPrefab::Build(engine::Node& parent, CrateCardKind kind)
{
    engine::Node& card = Kit::Fixed(parent, NameOf(kind), {0.5f, 0.5f}, CardSize);
    // With the pivot in the middle, scaling or turning the card keeps its centre in place.
    engine::RequireRect(card).SetPivot({0.5f, 0.5f});
    CrateCardView::Parts parts;
    parts.backgroundImage = &Kit::Panel(card, "card", "button");
    // A lighter top edge, as every panel of the game has.
    engine::Node& edge = Kit::Box(card, "_edge", {0.08f, 0.985f}, {0.92f, 1.0f});
    Kit::Picture(edge, CrateLook::Hex(0x34446E)).SetRaycastTarget(false);
    // Glyph, quantity and name are stacked without overlap: 0.42 to 0.92, 0.2 to 0.42 and 0.03 to
    // 0.2 of the height. They ignore raycasts, so they do not intercept a press meant for the
    // card.
    parts.glyph = &Kit::Text(card, "_glyph", {0.0f, 0.42f}, {1.0f, 0.92f}, 96.0f);
    parts.glyph->SetRaycastTarget(false);
    parts.quantityText = &Kit::Text(card, "quantityText", {0.02f, 0.2f}, {0.98f, 0.42f}, 40.0f, true);
    parts.quantityText->SetColor(CrateLook::Text);
    parts.quantityText->SetRaycastTarget(false);
    parts.nameText = &Kit::Text(card, "nameText", {0.02f, 0.03f}, {0.98f, 0.2f}, 24.0f);
    parts.nameText->SetColor(CrateLook::Secondary);
    parts.nameText->SetRaycastTarget(false);
    CrateCardView& view = AddView(card, kind);
    view.SetParts(parts);
    if (kind == CrateCardKind::Astronaut)
    {
        AstronautCrateCard::TraitParts traits;
        // Mine rate, ship speed, cargo: gauge, jet, box.
        const char* glyphs[] = {"\xEF\x83\xA4", "\xEF\x83\xBB", "\xEF\x86\x87"};
        // The index is also the trait's number by which UpdateTraitIcons picks an icon, so the
        // glyphs must stand in the order of the trait values.
        for (int i = 0; i < 3; ++i)
        {
            // The icons start at 0.06, 0.20 and 0.34, each 0.14 wide, so the last ends at 0.48,
            // just left of the strength text at 0.5.
            const float x0 = 0.06f + 0.14f * static_cast<float>(i);
            engine::Label& icon = Kit::Text(card, "traitIcon" + std::to_string(i), {x0, 0.82f}, {x0 + 0.14f, 0.97f},
                                            26.0f);
            icon.SetText(glyphs[i]);
            icon.SetColor(CrateLook::Secondary);
            icon.SetRaycastTarget(false);
            traits.traitIcons[static_cast<std::size_t>(i)] = &icon.GetNode();
        }
        traits.strengthText = &Kit::Text(card, "strengthText", {0.5f, 0.82f}, {0.96f, 0.97f}, 26.0f, true);
        traits.strengthText->SetColor(CrateLook::Cash);
        traits.strengthText->SetRaycastTarget(false);
        // The cast holds only because AddView creates an AstronautCrateCard for this kind; with
        // another type there it would be undefined behaviour.
        static_cast<AstronautCrateCard&>(view).SetTraitParts(traits);
    }
    return view;
}
} // namespace Dravik::UI::MenuElements
