/*
 * Builds the node tree of the buildings screen and gives its menu the means to make cards. Build
 * creates the root with the menu on it, then a viewport with a scrolling column, and passes the
 * column and a lambda around BuildCard to the menu through SetParts. No card exists when Build
 * returns: one appears each time the menu calls the lambda. A card's button calls Research on its
 * own item, and the item's onResearched callback closes the menu.
 */
#include "ui/screens/buildings/building_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/buildings/building_item.h"
#include "ui/screens/buildings/building_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
// Each channel is written as an 8-bit hex value and divided by 255 to give a float from 0 to 1:
// 0x1E is 30, so the red here is about 0.118.
const engine::Color Panel{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 0.94f};
const engine::Color Secondary{0xAA / 255.0f, 0xB4 / 255.0f, 0xD4 / 255.0f, 1.0f};
const engine::Color Refusal{1.0f, 0x52 / 255.0f, 0x52 / 255.0f, 1.0f};

using Kit::Box;

// The corners are fractions of the parent, from 0 to 1, and Box turns them into the node that
// carries the label.
engine::Label& Text(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, bool bold = false)
{
    engine::Label& label = Box(parent, name, min, max).AddComponent<engine::Label>();
    label.SetFontSize(size);
    label.SetBold(bold);
    label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    return label;
}
} // namespace

void BuildingMenuPrefab::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register("BuildingMenu", [](engine::Node& parent) { return Build(parent); });
}

engine::Node* BuildingMenuPrefab::BuildCard(engine::Node& container, BuildingMenu& menu)
{
    engine::Node& card = container.AddChild("BuildingItem");
    // Only the height is fixed here; the zero adds no width of the card's own.
    engine::RequireRect(card).SetSizeDelta(glm::vec2(0.0f, 220.0f));
    BuildingItem::Parts parts;
    parts.background = &card.AddComponent<engine::UiImage>();
    parts.background->SetColor(Panel);
    parts.background->SetCornerRadius(Theme::Default().Radius("button"));
    engine::Node& icon = Box(card, "_image", glm::vec2(0.02f, 0.2f), glm::vec2(0.16f, 0.8f));
    parts.image = &Kit::Panel(icon, "card", "small");
    parts.icon = &Kit::Icon(icon, "Glyph", glm::vec2(0, 0), glm::vec2(1, 1), "buildings", "text", "title");
    parts.title = &Text(card, "_title", glm::vec2(0.18f, 0.7f), glm::vec2(0.75f, 0.95f), 40.0f, true);
    parts.description = &Text(card, "_description", glm::vec2(0.18f, 0.4f), glm::vec2(0.75f, 0.7f), 28.0f);
    parts.description->SetColor(Secondary);
    parts.costContainer = &Box(card, "_costContainer", glm::vec2(0.18f, 0.05f), glm::vec2(0.75f, 0.4f));
    // This label takes the same rectangle as the cost container, so the two would overlap if both
    // were shown at once.
    parts.requirementDescription =
        &Text(card, "_requirementDescription", glm::vec2(0.18f, 0.05f), glm::vec2(0.75f, 0.4f), 28.0f, true);
    parts.requirementDescription->SetColor(Refusal);
    engine::Node& button = Box(card, "_reserachButton", glm::vec2(0.77f, 0.2f), glm::vec2(0.98f, 0.8f));
    Kit::Panel(button, "science", "button");
    ScreenTexts::Fixed(Text(button, "Label", glm::vec2(0.1f, 0.0f), glm::vec2(1.0f, 1.0f), 30.0f, true), "RESEARCH");
    parts.reserachButton = &button.AddComponent<engine::Button>();
    // Set before the item is created, since the parts go in with AddComponent. The menu is held by
    // reference and has to outlive the card.
    parts.onResearched = [&menu] { menu.CloseMenu(); };
    BuildingItem& item = card.AddComponent<BuildingItem>(parts);
    // The listener needs the item, so it can be added only after AddComponent has returned it;
    // button and item belong to the same card.
    parts.reserachButton->OnClick().AddListener([&item] { item.Research(); });
    return &card;
}

engine::Node* BuildingMenuPrefab::Build(engine::Node& parent)
{
    engine::Node& root = DepositMenuPrefab::MainScreenRoot(parent, "BuildingMenu");
    BuildingMenu& menu = root.AddComponent<BuildingMenu>();
    DepositMenuPrefab::SetUpMainScreen(menu);
    Kit::Panel(root, "screen");
    // More cards than the screen holds: they scroll inside a clipped viewport instead of running under the bar.
    engine::Node& viewport = Box(root, "Viewport", glm::vec2(0, 0), glm::vec2(1, 1), 16.0f);
    engine::Node& container = ScreenFrame::ScrollingColumn(viewport, "_container", 12.0f);
    BuildingMenu::Parts parts;
    parts.container = &container;
    // The menu captured here sits on the root, above the column in which its cards are built.
    parts.researchItemTemplate = [&menu](engine::Node& where) { return BuildCard(where, menu); };
    menu.SetParts(std::move(parts));
    return &root;
}
} // namespace Dravik::UI::Menus
