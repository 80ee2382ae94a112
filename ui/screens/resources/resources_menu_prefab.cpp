/*
 * Builds the node trees of the resources screen in two layouts, full-width rows or two columns of
 * cards, and hands their widgets to the components that run them. Build makes the root with its
 * menu component, then the tabs, three lists and two bottom panels, gathering widget pointers in
 * one Parts that the menu receives at the end. Each list gets a builder function, BuildRow or
 * BuildCard, and the containers to fill; Build itself makes no entries. Anchors are fractions of
 * the parent with y rising from the bottom, and widgets that depend on selection or stock start
 * inactive.
 */
#include "ui/screens/resources/resources_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/resources/item_display.h"
#include "ui/screens/resources/item_display_alternate.h"
#include "ui/screens/resources/resources_list.h"
#include "ui/screens/resources/resources_list_alternate.h"
#include "ui/screens/resources/resources_menu.h"
#include "ui/screens/resources/resources_menu_alternate.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
// Channels are bytes scaled to 0..1: 0x1E is 30, and 30 / 255.0f is about 0.118. The divisor has
// to be a float, as an integer division would give 0. Panel and Cash match tabInactive and
// tabActive in ResourcesMenu::Parts to within rounding, so change them together.
const engine::Color Panel{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 0.94f};
const engine::Color Secondary{0xAA / 255.0f, 0xB4 / 255.0f, 0xD4 / 255.0f, 1.0f};
const engine::Color Cash{0x3D / 255.0f, 0xDC / 255.0f, 0x84 / 255.0f, 1.0f};
const engine::Color Refusal{1.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1.0f};

using Kit::Box;
using Kit::Picture;
using Kit::Text;

// A faint tile with the item's glyph over it; the entry fills in the glyph and both tints.
engine::Label& IconTile(engine::Node& node)
{
    Kit::Panel(node, "card", "small");
    return Kit::Icon(node, "Glyph", glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 1.0f), "resources", "text", "icon");
}

// Returns the label it was given, so it can wrap a Text call in place.
engine::Label& Left(engine::Label& label)
{
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    return label;
}

// Places the entry as the next one down its container.
void Stack(engine::Node& node, float height)
{
    // Both anchors sit on the container's top edge and the pivot on the entry's own top, so the
    // entry spans the full width and its position is measured downwards from the top.
    engine::RectTransform& rect = engine::RequireRect(node);
    rect.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
    rect.SetPivot(glm::vec2(0.5f, 1.0f));
    // The height is a pitch that includes an 8-unit gap. With 100, a row is 92 tall and the third
    // one, sibling index 2, starts at -200. The index is read once, so the node must already be in
    // its container, and every other child of that container takes up a slot too.
    rect.SetSizeDelta(glm::vec2(0.0f, height - 8.0f));
    rect.SetAnchoredPosition(glm::vec2(0.0f, -static_cast<float>(node.SiblingIndex()) * height));
}
} // namespace

// Both names lead to the same Build and differ only in the flag, so a change there reaches both
// layouts unless it is guarded by alternate.
void ResourcesMenuPrefab::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register("ResourcesMenu", [](engine::Node& parent) { return Build(parent, false); });
    prefabs.Register("ResourcesMenuAlternate", [](engine::Node& parent) { return Build(parent, true); });
}

// Makes one full-width entry. Its name, amount and value spans are the ones the column heads in
// Build use, so moving a column here means moving its head as well.
engine::Node* ResourcesMenuPrefab::BuildRow(engine::Node& content)
{
    engine::Node& row = content.AddChild("ItemDisplay");
    Stack(row, 100.0f);
    ItemDisplay::Parts parts;
    parts.background = &Picture(row, Panel);
    parts.background->SetCornerRadius(Theme::Default().Radius("small"));
    engine::Node& hold = Box(row, "_holdBackground", glm::vec2(0, 0), glm::vec2(1, 1));
    parts.holdBackground = &Picture(hold, engine::Color(Cash.r, Cash.g, Cash.b, 0.0f));
    parts.holdBackground->SetCornerRadius(Theme::Default().Radius("small"));
    // Doubly hidden at first: the node is inactive and its colour has zero alpha. Whoever shows it
    // has to raise both.
    hold.SetActive(false);
    engine::Node& image = Box(row, "_image", glm::vec2(0.025f, 0.1f), glm::vec2(0.115f, 0.9f));
    parts.icon = &IconTile(image);
    // Has to follow IconTile, whose panel supplies the picture that is looked up here.
    parts.image = image.GetComponent<engine::UiImage>();
    parts.name = &Left(Text(row, "_name", glm::vec2(0.14f, 0.0f), glm::vec2(0.5f, 1.0f), 34.0f, true));
    parts.amount = &Text(row, "_amount", glm::vec2(0.5f, 0.0f), glm::vec2(0.75f, 1.0f), 34.0f);
    // Shares the 0.5 to 0.75 span with the amount, so the two would print over each other if shown
    // together; the marker therefore starts hidden.
    engine::Label& automatic = Text(row, "_auto", glm::vec2(0.5f, 0.0f), glm::vec2(0.75f, 1.0f), 30.0f, true);
    ScreenTexts::Fixed(automatic, "AUTO");
    automatic.GetNode().SetActive(false);
    parts.autoMarker = &automatic.GetNode();
    parts.value = &Text(row, "_value", glm::vec2(0.75f, 0.0f), glm::vec2(1.0f, 1.0f), 34.0f);
    engine::Node& selected = Box(row, "_selected", glm::vec2(0.0f, 0.0f), glm::vec2(0.01f, 1.0f));
    Picture(selected, Cash);
    selected.SetActive(false);
    parts.selected = &selected;
    // The component takes its Parts through the constructor, so every pointer is filled in before
    // this point.
    row.AddComponent<ItemDisplay>(parts);
    return &row;
}

// Makes one entry of a two-column list. It fills the same ItemDisplay::Parts as a row, adds a tint
// strip along the top edge, and carries its own sell and stop buttons instead of relying on the
// screen's bottom panels.
engine::Node* ResourcesMenuPrefab::BuildCard(engine::Node& column)
{
    engine::Node& card = column.AddChild("ItemDisplayAlternate");
    Stack(card, 220.0f);
    ItemDisplay::Parts parts;
    parts.background = &Picture(card, Panel);
    engine::Node& hold = Box(card, "_holdBackground", glm::vec2(0, 0), glm::vec2(1, 1));
    parts.holdBackground = &Picture(hold, engine::Color(1, 1, 1, 0.0f));
    hold.SetActive(false);
    parts.tint = &Picture(Box(card, "_tint", glm::vec2(0.0f, 0.95f), glm::vec2(1.0f, 1.0f)), Secondary);
    engine::Node& image = Box(card, "_image", glm::vec2(0.04f, 0.5f), glm::vec2(0.24f, 0.9f));
    parts.icon = &IconTile(image);
    parts.image = image.GetComponent<engine::UiImage>();
    parts.name = &Text(card, "_name", glm::vec2(0.26f, 0.6f), glm::vec2(1.0f, 0.9f), 34.0f, true);
    parts.amount = &Text(card, "_amount", glm::vec2(0.26f, 0.35f), glm::vec2(1.0f, 0.6f), 30.0f);
    parts.value = &Text(card, "_value", glm::vec2(0.04f, 0.05f), glm::vec2(0.6f, 0.35f), 30.0f);
    engine::Node& selected = Box(card, "_selected", glm::vec2(0.0f, 0.0f), glm::vec2(0.02f, 1.0f));
    Picture(selected, Cash);
    selected.SetActive(false);
    parts.selected = &selected;
    // Here the marker is a whole panel holding the caption and the stop button, so switching this
    // one node shows or hides both. It overlaps the amount, the value and the sell button, hence
    // the hidden start.
    engine::Node& automatic = Box(card, "_auto", glm::vec2(0.04f, 0.05f), glm::vec2(0.96f, 0.6f));
    ScreenTexts::Fixed(Text(automatic, "Label", glm::vec2(0.0f, 0.5f), glm::vec2(1.0f, 1.0f), 28.0f, true), "AUTO");
    engine::Node& stop = Box(automatic, "StopButton", glm::vec2(0.3f, 0.0f), glm::vec2(0.7f, 0.5f));
    Picture(stop, Refusal);
    ScreenTexts::Fixed(Text(stop, "Label", glm::vec2(0, 0), glm::vec2(1, 1), 26.0f, true), "STOP");
    automatic.SetActive(false);
    parts.autoMarker = &automatic;
    engine::Node& sell = Box(card, "SellButton", glm::vec2(0.62f, 0.05f), glm::vec2(0.96f, 0.35f));
    Picture(sell, Cash);
    ScreenTexts::Fixed(Text(sell, "Label", glm::vec2(0, 0), glm::vec2(1, 1), 28.0f, true), "SELL");
    auto& display = card.AddComponent<ItemDisplayAlternate>(parts);
    // The buttons are wired last because their listeners need the display component. They hold it
    // by reference, which works because the buttons are descendants of the card that owns the
    // component.
    sell.AddComponent<engine::Button>().OnClick().AddListener([&display] { display.SellButtonPressed(); });
    stop.AddComponent<engine::Button>().OnClick().AddListener([&display] { display.StopAutoSell(); });
    return &card;
}
} // namespace Dravik::UI::Menus

namespace Dravik::UI::Menus
{
namespace
{
// Puts a button on the node and calls a menu method without arguments on each click. The method
// pointer is copied into the listener, while the menu is held by reference and so has to outlive
// the button; both live under the same root.
template <class Method> void Press(engine::Node& node, ResourcesMenu& menu, Method method)
{
    node.AddComponent<engine::Button>().OnClick().AddListener([&menu, method] { (menu.*method)(); });
}
} // namespace

engine::Node* ResourcesMenuPrefab::Build(engine::Node& parent, bool alternate)
{
    engine::Node& root =
        DepositMenuPrefab::MainScreenRoot(parent, alternate ? "ResourcesMenuAlternate" : "ResourcesMenu");
    // Both branches yield a ResourcesMenu reference, so the code below treats the two layouts
    // alike and virtual calls still reach the alternate class.
    ResourcesMenu& menu = alternate ? root.AddComponent<ResourcesMenuAlternate>() : root.AddComponent<ResourcesMenu>();
    DepositMenuPrefab::SetUpMainScreen(menu);
    Kit::Panel(root, "screen");

    ResourcesMenu::Parts parts;
    // The screen is divided by height: tabs from 0.88 to 1, heads from 0.84 to 0.88, lists from
    // 0.22 up to the heads, and the bottom panel below 0.22. Without heads, the card lists reach
    // up to 0.88. Moving one border means moving its neighbour.
    engine::Node& tabs = Box(root, "_tabArray", glm::vec2(0.0f, 0.88f), glm::vec2(1.0f, 1.0f), 8.0f);
    const char* tabNames[3] = {"Ores", "Alloys", "Items"};
    for (int i = 0; i < 3; ++i)
    {
        // Each tab takes a third of the width: tab 1 runs from 1/3 to 2/3.
        const float x0 = static_cast<float>(i) / 3.0f;
        engine::Node& tab = Box(tabs, tabNames[i], glm::vec2(x0, 0.0f), glm::vec2(x0 + 1.0f / 3.0f, 1.0f), 6.0f);
        parts.tabArray[static_cast<std::size_t>(i)] = &Picture(tab, parts.tabInactive);
        parts.tabArray[static_cast<std::size_t>(i)]->SetCornerRadius(Theme::Default().Radius("button"));
        ScreenTexts::Fixed(Text(tab, "Label", glm::vec2(0, 0), glm::vec2(1, 1), 34.0f, true), tabNames[i]);
        // The index is captured by value, since the loop variable changes and is gone by the time
        // a tab is clicked.
        tab.AddComponent<engine::Button>().OnClick().AddListener([&menu, i] { menu.TabPressed(i); });
    }

    if (!alternate)
    {
        // Column heads over the rows, on the rows' own columns.
        engine::Node& heads = Box(root, "Heads", glm::vec2(0.0f, 0.84f), glm::vec2(1.0f, 0.88f), 8.0f);
        const std::pair<const char*, glm::vec2> columns[] = {
            {"Resource", {0.14f, 0.5f}}, {"Stock", {0.5f, 0.75f}}, {"Unit value", {0.75f, 1.0f}}};
        for (const auto& [head, span] : columns)
        {
            engine::Label& label = Text(heads, head, glm::vec2(span.x, 0.0f), glm::vec2(span.y, 1.0f), 26.0f);
            label.SetColor(Secondary);
            ScreenTexts::Fixed(label, head);
        }
        // Found by the head's text, which also names its node, so renaming the first column has to
        // be done in both places. It is left-aligned to match the names in the rows.
        Left(*heads.FindChild("Resource")->GetComponent<engine::Label>());
    }
    engine::Node& lists =
        Box(root, "_tabList", glm::vec2(0.0f, 0.22f), glm::vec2(1.0f, alternate ? 0.88f : 0.84f), 8.0f);
    // Tab buttons and lists share the index: 0 ores, 1 alloys, 2 items. The three lists lie on top
    // of each other in the same area, so each starts inactive and only the chosen one should be
    // shown.
    for (int i = 0; i < 3; ++i)
    {
        engine::Node& listNode = Box(lists, tabNames[i], glm::vec2(0, 0), glm::vec2(1, 1));
        ResourcesList::Parts listParts;
        if (alternate)
        {
            listParts.templateBuilder = &ResourcesMenuPrefab::BuildCard;
            // Two containers, each half the width. Stack counts siblings within one container, so
            // the columns grow independently.
            listParts.content = {&Box(listNode, "Left", glm::vec2(0.0f, 0.0f), glm::vec2(0.5f, 1.0f), 6.0f),
                                 &Box(listNode, "Right", glm::vec2(0.5f, 0.0f), glm::vec2(1.0f, 1.0f), 6.0f)};
            parts.tabList[static_cast<std::size_t>(i)] = &listNode.AddComponent<ResourcesListAlternate>(listParts);
        }
        else
        {
            listParts.templateBuilder = &ResourcesMenuPrefab::BuildRow;
            listParts.content = {&Box(listNode, "_content", glm::vec2(0, 0), glm::vec2(1, 1))};
            parts.tabList[static_cast<std::size_t>(i)] = &listNode.AddComponent<ResourcesList>(listParts);
        }
        // Over the empty list; the screen picks the words (what to research or to make first).
        engine::Label& empty = Text(listNode, "_emptyText", glm::vec2(0.06f, 0.55f), glm::vec2(0.94f, 0.9f), 34.0f);
        empty.SetColor(Secondary);
        empty.GetNode().SetActive(false);
        parts.tabList[static_cast<std::size_t>(i)]->SetEmptyText(&empty);
        listNode.SetActive(false);
    }

    engine::Node& slider = Box(root, "_slider", glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.22f), 8.0f);
    Kit::Panel(slider, "card");
    engine::Node& track = Box(slider, "_sellSlider", glm::vec2(0.04f, 0.62f), glm::vec2(0.68f, 0.84f));
    Kit::Panel(track, "progressBack", "small");
    engine::Node& fill = Box(track, "Fill", glm::vec2(0, 0), glm::vec2(1, 1));
    Kit::Panel(fill, "cash", "small");
    // The knob rides on the fill's end, so the bar reads as something to drag.
    engine::Node& handleArea = Box(track, "HandleArea", glm::vec2(0, 0), glm::vec2(1, 1));
    engine::Node& handle = Kit::Fixed(handleArea, "Handle", glm::vec2(1.0f, 0.5f), glm::vec2(56.0f, 56.0f));
    Kit::Panel(handle, "text", "pill");
    // The slider moves the fill and the handle through their rects, so both nodes are made before
    // it is set up.
    parts.sellSlider = &track.AddComponent<engine::Slider>();
    parts.sellSlider->SetFillRect(&engine::RequireRect(fill));
    parts.sellSlider->SetHandleRect(&engine::RequireRect(handle));
    engine::Label& amountHead = Text(slider, "AmountHead", glm::vec2(0.04f, 0.3f), glm::vec2(0.36f, 0.5f), 26.0f);
    amountHead.SetColor(Secondary);
    ScreenTexts::Fixed(amountHead, "Amount");
    engine::Label& valueHead = Text(slider, "ValueHead", glm::vec2(0.36f, 0.3f), glm::vec2(0.68f, 0.5f), 26.0f);
    valueHead.SetColor(Secondary);
    ScreenTexts::Fixed(valueHead, "You get");
    parts.amount = &Text(slider, "_amount", glm::vec2(0.04f, 0.06f), glm::vec2(0.36f, 0.32f), 38.0f, true);
    // The glyph takes the first 0.08 of the value column, from 0.36 to 0.44, and the number gets
    // the rest up to 0.68.
    Kit::Icon(slider, "CashGlyph", glm::vec2(0.36f, 0.06f), glm::vec2(0.44f, 0.32f), "cash", "cash", "small");
    parts.value = &Text(slider, "_value", glm::vec2(0.44f, 0.06f), glm::vec2(0.68f, 0.32f), 38.0f, true);
    parts.value->SetColor(Cash);
    engine::Node& sell = Box(slider, "SellButton", glm::vec2(0.72f, 0.12f), glm::vec2(0.97f, 0.88f));
    Kit::Panel(sell, "cashButton", "button");
    ScreenTexts::Fixed(Text(sell, "Label", glm::vec2(0, 0), glm::vec2(1, 1), 40.0f, true), "SELL");
    Press(sell, menu, &ResourcesMenu::SellButtonPressed);
    slider.SetActive(false);
    parts.sliderPanel = &slider;

    // Occupies the same bottom strip as the slider panel. Both start inactive, and showing one
    // calls for hiding the other.
    engine::Node& automatic = Box(root, "_auto", glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.22f), 8.0f);
    Kit::Panel(automatic, "card");
    ScreenTexts::Fixed(Text(automatic, "Label", glm::vec2(0.04f, 0.0f), glm::vec2(0.7f, 1.0f), 34.0f),
                       "Selling automatically");
    engine::Node& stop = Box(automatic, "StopAutoButton", glm::vec2(0.72f, 0.1f), glm::vec2(0.98f, 0.9f));
    Kit::Panel(stop, "warning", "button");
    ScreenTexts::Fixed(Text(stop, "Label", glm::vec2(0, 0), glm::vec2(1, 1), 40.0f, true), "STOP");
    Press(stop, menu, &ResourcesMenu::StopAutoPressed);
    automatic.SetActive(false);
    parts.autoPanel = &automatic;

    // SetParts copies the struct, so a pointer filled in after this call would not reach the menu.
    menu.SetParts(parts);
    return &root;
}
} // namespace Dravik::UI::Menus
