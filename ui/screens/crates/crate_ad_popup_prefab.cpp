/*
 * Builds the popup's nodes inside the shared popup frame and hands the two buttons and the message
 * label to the popup through SetParts. No press is wired here: the popup adds its own listeners in
 * OnMenuLoaded and skips a null button, so parts set later than that would leave the buttons dead.
 */
#include "ui/screens/crates/crate_ad_popup_prefab.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/crates/crate_ad_popup.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Popups
{
engine::Node* CrateAdPopupPrefab::Build(engine::Node& parent)
{
    engine::Node& root = Menus::ScreenFrame::PopupRoot(parent);
    root.SetName(CrateAdPopup::PrefabName);
    auto& menu = root.AddComponent<CrateAdPopup>();
    Menus::ScreenFrame::SetUpPopup(menu, "Free crate", "crates");
    engine::Node& content = Menus::ScreenFrame::Content(menu);

    engine::Label& glyph = Kit::Text(content, "Glyph", {0.0f, 0.55f}, {0.4f, 1.0f}, 170.0f);
    glyph.SetText(Theme::Default().Glyph("crates"));
    glyph.SetColor(CrateLook::CrateColor(Data::Crates::RarityType::Common));
    // The glyph is decoration and must not catch presses.
    glyph.SetRaycastTarget(false);
    engine::Label& offer = Kit::Text(content, "Offer", {0.4f, 0.55f}, {1.0f, 1.0f}, "body", "text", false);
    offer.SetText("Watch a video and get a free common crate.");

    CrateAdPopup::Parts parts;
    parts.messageText = &Kit::Text(content, "messageText", {0.0f, 0.38f}, {1.0f, 0.55f}, "small", "warning");
    // Hidden and without text until ButtonYes finds no video and fills it in.
    parts.messageText->GetNode().SetActive(false);

    // The buttons take 0 to 0.45 and 0.55 to 1 of the width, a tenth apart, and end at 0.34, below
    // the message that starts at 0.38.
    engine::Node& no = Kit::Box(content, "noButton", {0.0f, 0.0f}, {0.45f, 0.34f}, 6.0f);
    Kit::Panel(no, "card", "button");
    parts.noButton = &Kit::Press(no);
    Kit::Text(no, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, "body", "text", true).SetText("No thanks");

    engine::Node& yes = Kit::Box(content, "_yesButton", {0.55f, 0.0f}, {1.0f, 0.34f}, 6.0f);
    Kit::Panel(yes, "cashButton", "button");
    parts._yesButton = &Kit::Press(yes);
    Kit::Icon(yes, "VideoGlyph", {0.04f, 0.0f}, {0.3f, 1.0f}, "video", "text", "body");
    Kit::Text(yes, "Label", {0.28f, 0.0f}, {1.0f, 1.0f}, "body", "text", true).SetText("Watch");

    menu.SetParts(parts);
    return &root;
}
} // namespace Dravik::UI::Popups
