/*
 * Builds the tutorial overlay's node tree in code and hands the finished nodes to a TutorialMenu
 * component on its root. Build collects node pointers in a Parts value while it goes, and the
 * component is added last, when that value is complete. Click listeners are attached before the
 * menu exists, so they reach it through a shared slot that is filled at the end.
 * BuildIntroductionSequence is separate: it fills a node that the caller already owns. In both
 * trees the order in which children are added decides what lies over what.
 */
#include "ui/screens/tutorial/tutorial_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/tutorial/cutout_mask_ui.h"
#include "ui/screens/tutorial/tutorial_menu.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

#include <memory>
#include <string>

namespace Dravik::UI::Menus
{
namespace
{
using Kit::Box;
using Kit::Fixed;

const engine::Color Space{0x0B / 255.0f, 0x10 / 255.0f, 0x26 / 255.0f, 1.0f};
const engine::Color Invisible{0.0f, 0.0f, 0.0f, 0.0f};
const engine::Color Signal{0x4F / 255.0f, 0xC3 / 255.0f, 0xF7 / 255.0f, 1.0f};

// A full-screen area that takes every tap.
engine::Node& Catcher(engine::Node& parent, const char* name)
{
    engine::Node& node = Box(parent, name, {0.0f, 0.0f}, {1.0f, 1.0f});
    // Fully transparent, but still a graphic, which is what a tap can hit.
    Kit::Picture(node, Invisible);
    return node;
}

engine::Node& Hand(engine::Node& parent, int index)
{
    // The pivot is the fingertip: the hand hangs below the point it shows.
    engine::Node& hand = Fixed(parent, "PressIndicator" + std::to_string(index), {0.5f, 0.5f}, {120.0f, 120.0f});
    engine::RequireRect(hand).SetPivot({0.5f, 1.0f});
    engine::Label& glyph = Kit::Icon(hand, "_glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, "star", "accent");
    glyph.SetText("\xEF\x82\xA6"); // U+F0A6, a hand pointing up
    glyph.SetFontSize(104.0f);
    // Hands lie over the very controls they point at, so none of their graphics may catch the tap
    // meant for the control.
    for (engine::Graphic* graphic : hand.GetComponentsInChildren<engine::Graphic>(true))
    {
        graphic->SetRaycastTarget(false);
    }
    hand.SetActive(false);
    return hand;
}
} // namespace

void TutorialMenuPrefab::Register(engine::PrefabRegistry& prefabs) { prefabs.Register("TutorialMenu", &Build); }

engine::Node* TutorialMenuPrefab::Build(engine::Node& parent)
{
    engine::Node& root = parent.AddChild("TutorialMenu");
    engine::RequireRect(root).Stretch();
    // Switched off before anything is added, so the half-built overlay never shows.
    root.SetActive(false);
    // A heap cell for the menu pointer, null until the component exists. The listeners copy the
    // shared pointer and read the cell only when clicked; capturing the menu itself here would
    // freeze a null. The shared pointer owns the cell, not the menu.
    auto* menuSlot = new TutorialMenu*(nullptr);
    std::shared_ptr<TutorialMenu*> slot(menuSlot);
    TutorialMenu::Parts parts;

    // The first child is the overlay's normal content, switched off during the introduction.
    engine::Node& content = Box(root, "Content", {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Node& indicators = Box(content, "_pressIndicator", {0.0f, 0.0f}, {1.0f, 1.0f});
    for (int i = 0; i < TutorialMenu::IndicatorCount; ++i)
    {
        // The index becomes part of the node name, from PressIndicator0 to PressIndicator11.
        Hand(indicators, i);
    }
    parts.pressIndicator = &indicators;

    // Below the HUD's missions and above the main screens' upgrade cards.
    engine::Node& boxHolder = Box(content, "_transmissionTextBox", {0.0f, 0.595f}, {1.0f, 0.725f});
    engine::Node& box = Box(boxHolder, "TransmissionBox", {0.0f, 0.0f}, {1.0f, 1.0f}, 32.0f);
    Kit::Panel(box, "panel");
    engine::Node& edge = Box(box, "Edge", {0.0f, 0.0f}, {0.012f, 1.0f});
    Kit::Picture(edge, Signal);
    engine::Label& icon = Kit::Icon(box, "Signal", {0.02f, 0.62f}, {0.1f, 0.95f}, "star", "text");
    icon.SetText("\xEF\x80\x92"); // U+F012, signal bars
    icon.SetColor(Signal);
    icon.SetFontSize(34.0f);
    engine::Label& text = Kit::Text(box, "_transmissionText", {0.1f, 0.06f}, {0.97f, 0.94f}, 36.0f);
    engine::RequireRect(text.GetNode()).SetOffsetMin({8.0f, 0.0f});
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    text.SetWrap(true);
    text.SetRichText(true);
    text.SetText("");
    parts.transmissionText = &text;
    parts.localizedText = &text.GetNode().AddComponent<engine::LocalizedLabel>();
    // Spans the whole box rather than just the text, and starts switched off.
    engine::Node& tapTransmission = Box(box, "_tapTransmission", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Picture(tapTransmission, Invisible);
    Kit::Press(tapTransmission).OnClick().AddListener([slot] { (*slot)->TappedTransmissionSpace(); });
    tapTransmission.SetActive(false);
    parts.tapTransmission = &tapTransmission;
    box.SetActive(false); // opened by the first text
    // The part handed over is the holder, which stays active; the node switched off just above is
    // its child.
    parts.transmissionTextBox = &boxHolder;

    // Over the box and the hands, so a tap on the text counts as a tap anywhere.
    engine::Node& tapAnywhere = Catcher(content, "_tapAnywhere");
    Kit::Press(tapAnywhere).OnClick().AddListener([slot] { (*slot)->TappedAnywhere(); });
    tapAnywhere.SetActive(false);
    parts.tapAnywhere = &tapAnywhere;

    // A child of the root, not of the content, so it can block taps while the content is switched
    // off. Added after the content, it also lies over it.
    engine::Node& block = Catcher(root, "_blockEverything");
    block.SetActive(false);
    parts.blockEverything = &block;

    // The constructor takes the parts by value, so every pointer must be set by now; one filled in
    // later would not reach the menu.
    auto& menu = root.AddComponent<TutorialMenu>(parts);
    *slot = &menu;
    menu.SetLayer("TutorialLayer");
    menu.SetGoBackEnabled(false);
    return &root;
}

void TutorialMenuPrefab::BuildIntroductionSequence(engine::Node& sequence)
{
    // The first child serves as the mark that the sequence is built, so a second call on the same
    // node adds nothing twice.
    if (sequence.FindChild("CutoutBG") != nullptr)
    {
        return;
    }
    // The hole: a small disc that only writes the stencil; the dark image under it is drawn around the hole, and
    // both grow together when the sequence scales the disc.
    engine::Node& cutout = Fixed(sequence, "CutoutBG", {0.5f, 0.5f}, {72.0f, 72.0f});
    engine::UiImage& hole = Kit::Picture(cutout, engine::Color::White);
    // Half of the 72-unit side, which rounds the square into a full disc.
    hole.SetCornerRadius(36.0f);
    hole.SetStencilOverride(CutoutMaskUI::WriteState());
    hole.SetRaycastTarget(false);
    // Being a child of the disc, it scales with it: at scale 2 the hole is 144 units across and
    // the dark square 9600, so the surroundings stay covered as the hole grows.
    engine::Node& dark = Fixed(cutout, "Cutout", {0.5f, 0.5f}, {4800.0f, 4800.0f});
    dark.AddComponent<CutoutMaskUI>().SetColor(Space);
    cutout.SetActive(false);

    // Covers the cut-out, which is off at first, with the same dark colour that surrounds the
    // hole.
    engine::Node& overlay = Box(sequence, "Overlay", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Picture(overlay, Space);

    engine::Label& text = Kit::Text(sequence, "IntroductionSequenceText", {0.08f, 0.3f}, {0.92f, 0.7f}, 52.0f, true);
    text.SetWrap(true);
    text.SetRichText(true);
    text.GetNode().AddComponent<engine::LocalizedLabel>(TutorialMenu::Table, "IntroductionSequence");

    // Added last, so this opaque black lies over the greeting and everything else until it is
    // taken away.
    engine::Node& fill = Box(sequence, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Picture(fill, engine::Color::Black);
    // The sequence is only for looking at: no graphic in it takes a tap, whatever it covers.
    for (engine::Graphic* graphic : sequence.GetComponentsInChildren<engine::Graphic>(true))
    {
        graphic->SetRaycastTarget(false);
    }
    sequence.SetActive(false);
}
} // namespace Dravik::UI::Menus
