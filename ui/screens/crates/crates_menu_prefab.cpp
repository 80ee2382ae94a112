/*
 * Builds the node tree of the crates screen and hands the finished widgets to the code that drives
 * them. Build sets up the frame, the switch buttons and the masked viewport, then calls BuildCrate
 * once per rarity; each crate gets its own model and CrateView, and the menu gets pointers to all
 * three. Positions are given as fractions of the parent node. Many controls share one spot or
 * start hidden, because CrateView and CratesMenu arrange them at run time.
 */
#include "ui/screens/crates/crates_menu_prefab.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "framework/widgets/swipe_detector.h"
#include "game/crates/crate.h"
#include "ui/screens/crates/crate_look.h"
#include "ui/screens/crates/crate_view.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
using Data::Crates::RarityType;

const char* CrateName(RarityType rarity)
{
    switch (rarity)
    {
    case RarityType::Epic:
        return "Epic crate";
    case RarityType::Legendary:
        return "Legendary crate";
    default:
        return "Common crate";
    }
}

engine::Button& ActionButton(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max,
                             const engine::Color& color)
{
    engine::Node& node = Kit::Box(parent, name, min, max, 6.0f);
    engine::UiImage& face = Kit::Panel(node, "card", "button");
    face.SetColor(color);
    engine::Button& button = Kit::Press(node);
    return button;
}

MenuElements::CrateView& BuildCrate(engine::Node& row, int index)
{
    // The index is both the rarity and the place in the menu's arrays, so the enum's values must
    // run common, epic, legendary from 0 to 2.
    const auto rarity = static_cast<RarityType>(index);
    const engine::Color color = CrateLook::CrateColor(rarity);
    static constexpr const char* names[] = {"CommonCrate", "EpicCrate", "LegendaryCrate"};
    // Fills the whole row, so the three crates lie on top of one another until CratesMenu moves
    // them apart on its first show.
    engine::Node& crate = Kit::Box(row, names[index], {0.0f, 0.0f}, {1.0f, 1.0f});

    engine::Label& title = Kit::Text(crate, "_crateName", {0.0f, 0.9f}, {1.0f, 1.0f}, "title", "text", true);
    title.SetText(CrateName(rarity));
    title.SetColor(color);
    // The crate itself: its glyph in the crate's colour, on a lid of the same colour.
    engine::Node& art = Kit::Box(crate, "_crateArt", {0.38f, 0.7f}, {0.62f, 0.9f});
    engine::Node& lid = Kit::Box(art, "Lid", {0.1f, 0.08f}, {0.9f, 0.2f});
    Kit::Panel(lid, "card", "small").SetColor(CrateLook::Hex(0x000000, 0.35f));
    engine::Label& glyph = Kit::Text(art, "Glyph", {0.0f, 0.1f}, {1.0f, 1.0f}, 150.0f);
    glyph.SetText(Theme::Default().Glyph("crates"));
    glyph.SetColor(color);
    glyph.SetRaycastTarget(false);

    MenuElements::CrateView::Parts parts;
    // Lies between the buttons, which end at 0.15, and the art, which starts at 0.7. CrateView
    // places every child of this node as a grid cell, so nothing but cards should go in.
    parts.CratesContainer = &Kit::Box(crate, "CratesContainer", {0.0f, 0.17f}, {1.0f, 0.7f});

    engine::Node& buttons = Kit::Box(crate, "Buttons", {0.15f, 0.02f}, {0.85f, 0.15f});
    // The open, free and watch-ad controls all fill the same area; CrateView::Apply decides from
    // the crate's state which of them is active.
    parts.openCrateButton = &ActionButton(buttons, "openCrateButton", {0.0f, 0.0f}, {1.0f, 1.0f}, CrateLook::Relics);
    engine::Node& open = parts.openCrateButton->GetNode();
    Kit::Text(open, "Label", {0.05f, 0.0f}, {0.55f, 1.0f}, "body", "text", true).SetText("Open");
    Kit::Icon(open, "RelicGlyph", {0.55f, 0.0f}, {0.7f, 1.0f}, "relics", "text", "body");
    parts.relicsCostText = &Kit::Text(open, "relicsCostText", {0.68f, 0.0f}, {0.95f, 1.0f}, "body", "text", true);

    parts.freeCrateButton = &ActionButton(buttons, "freeCrateButton", {0.0f, 0.0f}, {1.0f, 1.0f}, CrateLook::Hex(0x1E9E5A));
    parts.freeCountText =
        &Kit::Text(parts.freeCrateButton->GetNode(), "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, "body", "text", true);
    parts.freeCrateButton->GetNode().SetActive(false);

    engine::Node& watch = Kit::Box(buttons, "watchAdContainer", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.watchAdContainer = &watch;
    // Again two buttons on one spot: this one for when a video can be watched, the other for the
    // wait until then.
    parts.adReadyButton = &ActionButton(watch, "adReadyButton", {0.0f, 0.0f}, {1.0f, 1.0f}, CrateLook::Hex(0x1E9E5A));
    Kit::Icon(parts.adReadyButton->GetNode(), "VideoGlyph", {0.04f, 0.0f}, {0.22f, 1.0f}, "video", "text", "body");
    Kit::Text(parts.adReadyButton->GetNode(), "Label", {0.2f, 0.0f}, {1.0f, 1.0f}, "body", "text", true)
        .SetText("Free crate");
    parts.adCountDownButton =
        &ActionButton(watch, "adCountDownButton", {0.0f, 0.0f}, {1.0f, 1.0f}, CrateLook::Hex(0x26345A));
    Kit::Text(parts.adCountDownButton->GetNode(), "Label", {0.04f, 0.0f}, {0.55f, 1.0f}, "small", "textSecondary")
        .SetText("Next free crate");
    parts.adCountdownText = &Kit::Text(parts.adCountDownButton->GetNode(), "adCountdownText", {0.55f, 0.0f},
                                       {0.96f, 1.0f}, "body", "text", true);
    // Shows the time only; CrateView neither gives it a listener nor makes it interactable later.
    parts.adCountDownButton->SetInteractable(false);
    watch.SetActive(false);

    std::unique_ptr<Crate> model;
    // The class made here matters later too: CrateView::Apply tests it to choose which free-crate
    // count to show.
    switch (rarity)
    {
    case RarityType::Epic:
        model = std::make_unique<EpicCrate>();
        break;
    case RarityType::Legendary:
        model = std::make_unique<LegendaryCrate>();
        break;
    default:
        model = std::make_unique<CommonCrate>();
        model->turnOnAds = true; // the common crate is the one offered for a video
        break;
    }
    // The view takes ownership of the model and copies the parts, so both locals may end here.
    return crate.AddComponent<MenuElements::CrateView>(std::move(model), parts);
}
} // namespace

engine::Node* CratesMenuPrefab::Build(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    root.SetName(CratesMenu::PrefabName);
    auto& menu = root.AddComponent<CratesMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Crates", "crates");
    engine::Node& content = ScreenFrame::Content(menu);

    CratesMenu::Parts parts;
    parts.bgColor = CrateLook::Hex(0x0B1026);
    parts.glowSprites = {CrateLook::Hex(0xB0BEC5, 0.16f), CrateLook::Hex(0xAB47BC, 0.22f),
                         CrateLook::Hex(0xFFB300, 0.22f)};

    static constexpr const char* switchNames[] = {"CommonSwitch", "EpicSwitch", "LegendarySwitch"};
    static constexpr const char* switchTexts[] = {"Common", "Epic", "Legendary"};
    engine::Node& switches = Kit::Box(content, "crateSwitchBtns", {0.0f, 0.9f}, {1.0f, 1.0f});
    for (int i = 0; i < 3; ++i)
    {
        // Each button takes a third of the width: i = 1 runs from about 0.333 to 0.667.
        const float x0 = static_cast<float>(i) / 3.0f;
        engine::Node& button = Kit::Box(switches, switchNames[i], {x0, 0.0f}, {x0 + 1.0f / 3.0f, 1.0f}, 6.0f);
        Kit::Panel(button, "card", "pill");
        parts.crateSwitchBtns[static_cast<std::size_t>(i)] = &Kit::Press(button);
        // CratesMenu looks this child up as "Label" to recolour it, so the name has to stay.
        Kit::Text(button, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, "body", "text", true).SetText(switchTexts[i]);
    }
    // Starts on the first switch because the menu starts with crate 0 selected. The result of
    // FindChild is dereferenced at once, which relies on the loop above having just made that node
    // under the same name.
    engine::Node& highlighter = Kit::Box(*switches.FindChild(switchNames[0]), "buttonHighlighter", {0.0f, 0.0f},
                                         {1.0f, 1.0f});
    Kit::Panel(highlighter, "accent", "pill").SetRaycastTarget(false);
    // The label was added in the loop, so the highlighter must move ahead of it in the sibling
    // order to be drawn behind it.
    highlighter.SetAsFirstSibling();
    parts.buttonHighlighter = &highlighter;

    engine::Node& viewport = Kit::Box(content, "CratesViewport", {0.0f, 0.0f}, {1.0f, 0.88f});
    // Clips the crates that stand beside the chosen one.
    viewport.AddComponent<engine::RectMask2D>();
    engine::Node& glow = Kit::Box(viewport, "glow", {0.2f, 0.45f}, {0.8f, 1.0f});
    parts.glow = &Kit::Panel(glow, "card", "pill");
    parts.glow->SetCornerRadius(200.0f);
    parts.glow->SetColor(parts.glowSprites[0]);
    parts.glow->SetRaycastTarget(false);
    for (int i = 0; i < 3; ++i)
    {
        MenuElements::CrateView& crate = BuildCrate(viewport, i);
        // Side by side: each crate as wide as the viewport, the next one to its right.
        parts.crates[static_cast<std::size_t>(i)] = &crate;
    }
    auto& swipe = content.AddComponent<SwipeDetector>();
    swipe.SetDetectSwipeOnlyAfterRelease(true);
    parts.swipeDetector = &swipe;
    // SetParts stores a copy, so it has to come after the last part is filled in.
    menu.SetParts(parts);
    return &root;
}
} // namespace Dravik::UI::Menus
