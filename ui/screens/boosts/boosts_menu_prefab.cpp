// Builders of the boosts screen, its two row layouts and its two popups. Every widget node is named after its
// field, so tests find it by path.
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/boosts/boost_item_display.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/boosts/deposit_select_popup.h"
#include "ui/screens/boosts/time_boost_popup.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Corvane::UI::Menus
{
namespace
{
namespace Kit = Dravik::UI::Kit;
using Dravik::UI::BoostItemDisplay;
using Dravik::UI::Theme;
using Dravik::UI::Menus::ScreenFrame;
using Dravik::UI::Popups::DepositSelectPopup;
using Dravik::UI::Popups::TimeBoostPopup;

// Six rows fit the screen without scrolling.
constexpr float RowHeight = 156.0f;

// Kit::Text makes the label; only the alignment is changed afterwards, so titles and descriptions
// of different lengths start at the same left edge.
engine::Label& LeftText(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, bool bold)
{
    engine::Label& label = Kit::Text(parent, name, min, max, size, bold);
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    return label;
}

// A filled button whose panel fades to 40 % while it cannot be pressed.
engine::Button& ActionButton(engine::Node& node, const char* color)
{
    engine::UiImage& panel = Kit::Panel(node, color, "button");
    engine::Button& button = Kit::Press(node);
    // The button's state look acts on its target graphic, so the panel has to be made first and
    // handed over here.
    button.SetTargetGraphic(&panel);
    return button;
}

// A price or state label beside a relic glyph on a button.
void PriceLabel(engine::Node& button, const char* glyphName, engine::Label*& label, engine::Node** glyph)
{
    // Glyph and label both lie over the button, so both are taken out of hit testing and a press
    // lands on the button's own panel.
    engine::Label& icon = Kit::Icon(button, glyphName, {0.04f, 0.0f}, {0.34f, 1.0f}, "relics", "text", "body");
    icon.SetRaycastTarget(false);
    // The out parameter is optional: the two-button row passes null because it fills _relicsIcon
    // with a node of its own.
    if (glyph != nullptr)
    {
        *glyph = &icon.GetNode();
    }
    // The label's node name follows from the glyph's name: "_relicsIcon" gives "_cost", while
    // another name such as "_relicsGlyph" gives "_costIdleTime". The string_view makes this a
    // comparison of characters, not of pointers. Renaming a glyph therefore also changes the path
    // of its label.
    label = &Kit::Text(button, glyphName == std::string_view("_relicsIcon") ? "_cost" : "_costIdleTime", {0.3f, 0.0f},
                       {0.96f, 1.0f}, 34.0f, true);
    label->SetRaycastTarget(false);
}

// Builds one row under the container and returns it. The widgets are collected in Parts on the
// way, and BoostItemDisplay is added only at the end, when the pointers are filled in. idleTimeAds
// chooses between a video button above a relic button and a single relic button; the tile, texts
// and gauge are the same in both layouts.
engine::Node* BuildRow(engine::Node& container, bool idleTimeAds)
{
    engine::Node& row = container.AddChild(idleTimeAds ? "BoostItemIdleTime" : "BoostItem");
    engine::RequireRect(row).SetSizeDelta({0.0f, RowHeight});
    Kit::Panel(row, "card");
    BoostItemDisplay::Parts parts;

    engine::Node& tile = Kit::Box(row, "_imageTile", {0.02f, 0.1f}, {0.17f, 0.9f});
    Kit::Panel(tile, "screen", "small");
    parts._image = &Kit::Icon(tile, "_image", {0.0f, 0.0f}, {1.0f, 1.0f}, "boosts", "accent", "title");
    engine::Node& cap = Kit::Box(tile, "_upgradeImage", {0.0f, 0.0f}, {1.0f, 0.44f});
    Kit::Panel(cap, "bar", "small");
    parts._upgradeImageText = &Kit::Text(cap, "_upgradeImageText", {0.0f, 0.0f}, {1.0f, 1.0f}, 22.0f, true);
    parts._upgradeImageText->SetRichText(true);
    // The cap starts hidden, as does the gauge below; the display receives both through
    // gaugeFrames.
    cap.SetActive(false);

    parts._title = &LeftText(row, "_title", {0.2f, 0.64f}, {0.68f, 0.94f}, 34.0f, true);
    parts._description = &LeftText(row, "_description", {0.2f, 0.2f}, {0.68f, 0.64f}, 26.0f, false);
    parts._description->SetColor(Theme::Default().Color("textSecondary"));
    parts._description->SetWrap(true);
    // A long description wraps first and may then shrink from 26 down to 18, so it stays within
    // its box above the gauge.
    parts._description->SetBestFit(true, 18.0f, 26.0f);

    engine::Node& gauge = Kit::Box(row, "_gauge", {0.2f, 0.07f}, {0.68f, 0.17f});
    Kit::Panel(gauge, "progressBack", "small");
    engine::Node& fill = Kit::Box(gauge, "_fillImage", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts._fillImage = &Kit::Panel(fill, "science", "small");
    // With the Filled type the fill amount sets how much of the picture is drawn, so the bar grows
    // without its rect being resized. It starts empty.
    parts._fillImage->SetType(engine::ImageType::Filled);
    parts._fillImage->SetFillAmount(0.0f);
    gauge.SetActive(false);

    if (idleTimeAds)
    {
        // On this layout _boostBtn and _cost belong to the video button, so OnActivate answers the
        // video and OnActivateSecondButton the relics. The two buttons take 0.53 to 0.93 and 0.07
        // to 0.47 of the row's height, which leaves a gap of 0.06, about 9 of the 156 units.
        engine::Node& video = Kit::Box(row, "_boostBtn", {0.7f, 0.53f}, {0.98f, 0.93f});
        parts._boostBtn = &ActionButton(video, "cashButton");
        Kit::Icon(video, "_videoIcon", {0.04f, 0.0f}, {0.3f, 1.0f}, "video", "text", "body").SetRaycastTarget(false);
        parts._cost = &Kit::Text(video, "_cost", {0.28f, 0.0f}, {0.98f, 1.0f}, 30.0f, true);
        parts._cost->SetRaycastTarget(false);
        // Never shown on this row; kept so the row looks after it as every row does.
        parts._relicsIcon = &video.AddChild("_relicsIcon");
        parts._relicsIcon->SetActive(false);
        engine::Node& relics = Kit::Box(row, "_boostBtnIdleTime", {0.7f, 0.07f}, {0.98f, 0.47f});
        parts._boostBtnIdleTime = &ActionButton(relics, "relics");
        // No glyph node is asked for here: _relicsIcon already points at the hidden node on the
        // video button and must not be overwritten.
        PriceLabel(relics, "_relicsGlyph", parts._costIdleTime, nullptr);
    }
    else
    {
        // A lone button may be taller: 0.56 of the row, about 87 units, against 0.4 or about 62
        // for each of the pair.
        engine::Node& button = Kit::Box(row, "_boostBtn", {0.7f, 0.22f}, {0.98f, 0.78f});
        parts._boostBtn = &ActionButton(button, "relics");
        PriceLabel(button, "_relicsIcon", parts._cost, &parts._relicsIcon);
    }

    parts.gaugeFrames = {&cap, &gauge};
    // Parts is passed without a move because the local copy is still read below to wire the
    // buttons.
    auto& display = row.AddComponent<BoostItemDisplay>(parts);
    // The listener refers to the component, not to the local parts, so it stays valid after this
    // function returns. Component and button belong to the same row.
    parts._boostBtn->OnClick().AddListener([&display] { display.OnActivate(); });
    // The second button is null on the single-button layout, which never sets it.
    if (parts._boostBtnIdleTime != nullptr)
    {
        parts._boostBtnIdleTime->OnClick().AddListener([&display] { display.OnActivateSecondButton(); });
    }
    return &row;
}

// Builds the strip that asks for a deposit tap. The component is added before the widgets because
// the close button's listener needs a reference to it.
engine::Node* BuildDepositSelectPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    root.SetName(DepositSelectPopup::PrefabName);
    // A strip above the bottom bar, so the planet stays free to tap.
    engine::RectTransform& rect = engine::RequireRect(root);
    rect.SetAnchors({0.04f, 0.15f}, {0.96f, 0.25f});
    auto& popup = root.AddComponent<DepositSelectPopup>();
    popup.SetLayer("Popups");
    Kit::Panel(root, "panel");
    engine::Label& line = Kit::Text(root, "_text", {0.05f, 0.0f}, {0.8f, 1.0f}, "body", "text", true);
    // The line is bound to the same text table as the boost rows.
    Dravik::UI::ScreenTexts::Bind(line, BoostItemDisplay::Table, "Tap a deposit", "Tap a deposit");
    // The close button has a fixed size of 110 by 110 and sits 24 units in from the right edge.
    // The text ends at 0.8 of the width to leave room for it.
    engine::Node& close = Kit::Fixed(root, "_closeButton", {1.0f, 0.5f}, {110.0f, 110.0f}, {-24.0f, 0.0f});
    Kit::Panel(close, "bar", "pill");
    Kit::Icon(close, "_glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, "close", "textSecondary").SetRaycastTarget(false);
    Kit::Press(close).OnClick().AddListener([&popup] { popup.ClosePopup(); });
    return &root;
}

// Builds the progress popup. Here the component comes after the widgets, because its constructor
// takes the dots label and the slider.
engine::Node* BuildTimeBoostPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    root.SetName(TimeBoostPopup::PrefabName);
    engine::RequireRect(root).SetAnchors({0.1f, 0.4f}, {0.9f, 0.6f});
    Kit::Panel(root, "screen");
    Kit::Icon(root, "_icon", {0.0f, 0.55f}, {0.2f, 0.95f}, "boosts", "accent");
    engine::Label& title = Kit::Text(root, "_title", {0.2f, 0.55f}, {0.75f, 0.95f}, "title", "text", true);
    Dravik::UI::ScreenTexts::Bind(title, BoostItemDisplay::Table, "Fast-forwarding", "Fast-forwarding");
    engine::Label& dots = Kit::Text(root, "_text", {0.75f, 0.55f}, {0.95f, 0.95f}, "title", "text", true);
    dots.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    engine::Node& track = Kit::Box(root, "_progressBar", {0.06f, 0.15f}, {0.94f, 0.42f});
    Kit::Panel(track, "progressBack", "pill");
    engine::Node& fill = Kit::Box(track, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f});
    Kit::Panel(fill, "science", "pill");
    auto& slider = track.AddComponent<engine::Slider>();
    // The slider shows its value by sizing this rect, so the fill needs no code of its own.
    slider.SetFillRect(&engine::RequireRect(fill));
    // The bar only displays progress; the player must not be able to drag it.
    slider.SetInteractable(false);
    slider.SetValue(0.0f);
    auto& popup = root.AddComponent<TimeBoostPopup>(&dots, &slider);
    popup.SetLayer("Popups");
    // The deposit strip does not ask for this, since taps on the planet have to get past it.
    popup.SetShouldSwallowFocus(true);
    return &root;
}
} // namespace

// Links each prefab name to its builder. The two row layouts are not registered; the menu gets
// them as functions from Build.
void BoostsMenu::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register(PrefabName, &Build);
    prefabs.Register(DepositSelectPopup::PrefabName, &BuildDepositSelectPopup);
    prefabs.Register(TimeBoostPopup::PrefabName, &BuildTimeBoostPopup);
}

// Builds the screen's frame, then a scrolling column for the rows. The menu component has to exist
// before the frame is set up, as the ScreenFrame calls below take it as their argument.
engine::Node* BoostsMenu::Build(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    root.SetName(PrefabName);
    auto& menu = root.AddComponent<BoostsMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Boosts", "boosts");
    // The title label is found by its path, so this has to follow the frame calls above.
    Dravik::UI::ScreenTexts::Fixed(*root.Find("Header/_titleText")->GetComponent<engine::Label>(), "Boosts");
    // More rows than the screen holds: they scroll inside a clipped viewport.
    engine::Node& viewport = Kit::Box(ScreenFrame::Content(menu), "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Node& container = ScreenFrame::ScrollingColumn(viewport, "_content", 10.0f);
    Parts parts;
    parts._content = &container;
    // The templates are functions, not hidden nodes: each call builds a fresh row under the node
    // it is given.
    parts._boostTemplate = [](engine::Node& where) { return BuildRow(where, false); };
    parts._boostTemplateIdleTime = [](engine::Node& where) { return BuildRow(where, true); };
    menu.SetParts(std::move(parts));
    return &root;
}
} // namespace Corvane::UI::Menus
