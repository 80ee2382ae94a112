/*
 * Builds the reveal popup's node tree in code and hands the widgets it animates to CrateOpenPopup.
 * The order of creation matters: backdrops come first, then title, frame and card row, then the
 * full-screen skip button, and the claim button last so that it lies above the skip area. The
 * root, the claim backdrop and the claim button start inactive and are switched on by the popup as
 * the opening proceeds.
 */
#include "ui/screens/crates/crate_open_popup_prefab.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/crates/crate_card_prefab.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/screens/crates/crate_open_popup.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Popups
{
engine::Node* CrateOpenPopupPrefab::Build(engine::Node& parent)
{
    engine::Node& root = Kit::Box(parent, CrateOpenPopup::PrefabName, {0.0f, 0.0f}, {1.0f, 1.0f});
    root.SetActive(false);
    auto& menu = root.AddComponent<CrateOpenPopup>();
    menu.SetLayer("Popups");
    menu.SetShouldSwallowFocus(true);
    // The reveal is not dismissed by go-back: the crate is already paid for.
    menu.SetGoBackEnabled(false);

    CrateOpenPopup::Parts parts;
    // Behind everything: a dim while the row scrolls, the claim step's own backdrop over it.
    Kit::Picture(Kit::Box(root, "Dim", {0.0f, 0.0f}, {1.0f, 1.0f}), CrateLook::Hex(0x000000, 0.6f));
    engine::Node& claimBG = Kit::Box(root, "claimRewardBG", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Opaque here, but AnimateRewardClaim sets its alpha to 0 and fades it in behind the lifted
    // card.
    parts.claimRewardBG = &Kit::Picture(claimBG, CrateLook::Hex(0x0B1026, 1.0f));
    claimBG.SetActive(false);

    parts.titleText = &Kit::Text(root, "titleText", {0.0f, 0.34f}, {1.0f, 0.39f}, "title", "text", true);

    const float rowHeight = MenuElements::CrateCardPrefab::CardSize.y + 40.0f;
    engine::Node& outline = Kit::Fixed(root, "outlineBG", {0.5f, 0.5f}, {0.0f, rowHeight});
    // Anchors from 0 to 1 with a zero width delta stretch the frame across the parent, while the
    // height stays 270 + 40 = 310.
    engine::RequireRect(outline).SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    engine::RequireRect(outline).SetPivot({0.5f, 0.5f});
    engine::RequireRect(outline).SetSizeDelta({0.0f, rowHeight});
    parts.outlineBG = &Kit::Picture(outline, CrateLook::Hex(0xFFFFFF));
    parts.outlineBG->SetRaycastTarget(false);
    // The frame's inner band, in the frame-extension colour; the white shows as a thin outline around it.
    engine::Node& band = Kit::Box(outline, "Band", {0.0f, 0.0f}, {1.0f, 1.0f}, 4.0f);
    Kit::Picture(band, CrateLook::Hex(0x141C36)).SetRaycastTarget(false);
    engine::Node& mark = Kit::Fixed(outline, "CentreMark", {0.5f, 1.0f}, {80.0f, 60.0f}, {0.0f, 40.0f});
    engine::Label& caret = mark.AddComponent<engine::Label>();
    caret.SetText("\xEF\x83\x97"); // U+F0D7, caret down
    caret.SetFontSize(60.0f);
    caret.SetColor(CrateLook::Hex(0xFFB300));
    caret.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    caret.SetRaycastTarget(false);
    // Must match the band's colour above, because each scroll start repaints the frame's image
    // children with it.
    parts.frameExtensionsColor = CrateLook::Hex(0x141C36);

    engine::Node& cards = Kit::Fixed(root, "cardsContainer", {0.5f, 0.5f}, {0.0f, rowHeight});
    // Stretched like the frame. The popup measures this width to place the row, so it has to
    // follow the screen and not stay at the zero given above.
    engine::RequireRect(cards).SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    engine::RequireRect(cards).SetPivot({0.5f, 0.5f});
    engine::RequireRect(cards).SetSizeDelta({0.0f, rowHeight});
    parts.cardsContainer = &cards;

    engine::Node& skip = Kit::Box(root, "tapToSkipButton", {0.0f, 0.0f}, {1.0f, 1.0f});
    // Invisible but as large as the popup, so a tap anywhere on it can skip.
    Kit::Picture(skip, engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    parts.tapToSkipButton = &Kit::Press(skip);
    parts.tapToSkip = &Kit::Text(skip, "tapToSkip", {0.0f, 0.2f}, {1.0f, 0.26f}, "body", "text", false);
    parts.tapToSkip->SetText("Tap to skip");

    engine::Node& claim = Kit::Fixed(root, "claimButton", {0.5f, 0.25f}, {420.0f, 130.0f});
    // The position given here is the one the popup records as the button's resting place and
    // slides it back to.
    engine::RequireRect(claim).SetPivot({0.5f, 0.5f});
    Kit::Panel(claim, "cashButton", "button");
    parts.claimButton = &Kit::Press(claim);
    Kit::Text(claim, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, "title", "text", true).SetText("Claim");
    claim.SetActive(false);

    // SetParts stores a copy, so it comes after the last widget has been filled in.
    menu.SetParts(parts);
    return &root;
}
} // namespace Dravik::UI::Popups
