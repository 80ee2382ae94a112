/*
 * Builds the node tree of the deposit screen for both layouts and gives the menu pointers to the
 * parts it will change. Build makes the root and the menu component first, because the buttons are
 * bound to the menu, and calls SetParts last, when every pointer is filled. Ore rows are not made
 * there: BuildOreDisplay is handed over as a template, and the menu calls it for each row when a
 * deposit is shown. Places are given as fractions of the parent, with y running from 0 at the
 * bottom to 1 at the top.
 */
#include "ui/screens/deposit/deposit_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/astronauts/place_astronaut.h"
#include "ui/screens/deposit/deposit_menu.h"
#include "ui/screens/deposit/deposit_menu_alternate.h"
#include "ui/screens/deposit/deposit_upgrade.h"
#include "ui/screens/deposit/ore_display.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
// The channels are hex bytes scaled to the range 0 to 1. The divisor has to be a float, as integer
// division would give 0: 0x1E is 30, and 30 / 255.0f is about 0.12.
const engine::Color Panel{0x1E / 255.0f, 0x2A / 255.0f, 0x4A / 255.0f, 0.94f};
const engine::Color Secondary{0xAA / 255.0f, 0xB4 / 255.0f, 0xD4 / 255.0f, 1.0f};
const engine::Color Cash{0x3D / 255.0f, 0xDC / 255.0f, 0x84 / 255.0f, 1.0f};
const engine::Color CashDim{0.16f, 0.45f, 0.30f, 1.0f};

// A faint tile with the item's glyph over it; the row fills in the glyph and both tints.
engine::Label& IconTile(engine::Node& node)
{
    Kit::Panel(node, "card", "small");
    return Kit::Icon(node, "Glyph", glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 1.0f), "resources", "text", "icon");
}
const engine::Color Relic{0xB5 / 255.0f, 0x7B / 255.0f, 0xFF / 255.0f, 1.0f};

using Kit::Box;
using Kit::Picture;
using Kit::Text;

// The listener keeps a reference to the menu, so the menu must live as long as the button. Here
// the menu is a component of the root and the buttons are nodes below it. The method pointer is
// captured by value.
template <class Method> engine::Button& Press(engine::Node& node, DepositMenu& menu, Method method)
{
    engine::Button& button = node.AddComponent<engine::Button>();
    button.OnClick().AddListener([&menu, method] { (menu.*method)(); });
    return button;
}

// Builds one upgrade card across x0 to x1 of the parent's width and ties its button to the given
// purchase method. The returned component belongs to the card's node; the caller only keeps the
// pointer.
DepositUpgrade* Card(engine::Node& parent, const char* name, const char* title, float x0, float x1, DepositMenu& menu,
                     void (DepositMenu::*buy)())
{
    engine::Node& card = Box(parent, name, glm::vec2(x0, 0.0f), glm::vec2(x1, 1.0f), 12.0f);
    DepositUpgrade::Parts parts;
    // The card's own picture stays the panel colour; the affordability look works on the button and price.
    Kit::Panel(card, "card");
    Text(card, "_name", glm::vec2(0.0f, 0.82f), glm::vec2(1.0f, 1.0f), 30.0f).SetColor(Secondary);
    // The label is found again by its node name, so the name here must match the one given to Text
    // above.
    ScreenTexts::Fixed(*card.FindChild("_name")->GetComponent<engine::Label>(), title);
    parts.level = &Text(card, "_level", glm::vec2(0.0f, 0.66f), glm::vec2(1.0f, 0.82f), 30.0f, true);
    parts.stats = &Text(card, "_stats", glm::vec2(0.0f, 0.46f), glm::vec2(1.0f, 0.66f), 40.0f, true);
    // The badge covers the right 40 percent of the level line, which has the same height range,
    // 0.66 to 0.82.
    engine::Node& badge = Box(card, "_astronautIndicator", glm::vec2(0.6f, 0.66f), glm::vec2(1.0f, 0.82f));
    Picture(badge, Relic);
    parts.astronautIndicator = &badge;
    parts.astronautStrength = &Text(badge, "_astronautStrength", glm::vec2(0, 0), glm::vec2(1, 1), 26.0f, true);
    // Starts hidden, so a card that has not been filled yet shows no astronaut bonus.
    badge.SetActive(false);
    engine::Node& button = Box(card, "_button", glm::vec2(0.0f, 0.0f), glm::vec2(1.0f, 0.42f), 10.0f);
    // A deeper green than the cash counter, so the white price reads on it.
    parts.buttonImage = &Kit::Panel(button, "cashButton", "button");
    // Both colours go into Parts beside the button's image, so the card can switch between them
    // without asking the theme again.
    parts.buttonColorInteractable = Theme::Default().Color("cashButton");
    parts.buttonColorDisabled = Theme::Default().Color("cashButtonDisabled");
    Press(button, menu, buy);
    Kit::Icon(button, "CashGlyph", glm::vec2(0.06f, 0.0f), glm::vec2(0.34f, 1.0f), "cash", "text", "body");
    parts.price = &Text(button, "_price", glm::vec2(0.3f, 0.0f), glm::vec2(0.8f, 1.0f), 38.0f, true);
    engine::Node& arrow = Box(button, "_upgradeArrow", glm::vec2(0.8f, 0.0f), glm::vec2(0.98f, 1.0f));
    engine::Label& glyph = arrow.AddComponent<engine::Label>();
    // The bytes are the UTF-8 form of the code point, which keeps the glyph independent of the
    // source file's encoding. F102 splits into the bit groups F, 04 and 02, which gives EF, 84 and
    // 82.
    glyph.SetText("\xEF\x84\x82"); // U+F102, angle double up
    glyph.SetFontSize(34.0f);
    parts.upgradeArrow = &arrow;
    // Added last, once all the pointers in parts are set.
    return &card.AddComponent<DepositUpgrade>(parts);
}
} // namespace

void DepositMenuPrefab::Register(engine::PrefabRegistry& prefabs)
{
    // Both names lead to the same Build, and the flag alone selects the layout.
    prefabs.Register("DepositMenu", [](engine::Node& parent) { return Build(parent, false); });
    prefabs.Register("DepositMenuAlternate", [](engine::Node& parent) { return Build(parent, true); });
}

// Makes one row under the container and places it below the live rows already there. It sets no
// ore values; the menu fills those in afterwards.
engine::Node* DepositMenuPrefab::BuildOreDisplay(engine::Node& container)
{
    const float rowHeight = 96.0f;
    engine::Node& row = container.AddChild("OreDisplay");
    engine::RectTransform& rect = engine::RequireRect(row);
    // Rows stack from the top of the container in the order they were made. Rows of the deposit shown before
    // are still children until the end of the frame: only live rows count.
    float index = -1.0f;
    // The new row is already a child and counts itself, which is why the count starts at -1: the
    // first row gets index 0 and the third gets 2.
    for (const engine::Node& child : container.Children())
    {
        if (!child.IsDestroying())
        {
            index += 1.0f;
        }
    }
    // Both anchors lie on the container's top edge, so the width follows the container while the
    // height comes from the size delta alone: 96 - 8 = 88, leaving a gap of 8 between rows.
    rect.SetAnchors(glm::vec2(0.0f, 1.0f), glm::vec2(1.0f, 1.0f));
    rect.SetPivot(glm::vec2(0.5f, 1.0f));
    rect.SetSizeDelta(glm::vec2(0.0f, rowHeight - 8.0f));
    // The pivot is the row's top edge and y grows upwards, so lower rows get negative offsets.
    // Index 2 puts the top at -192 and the bottom at -280, and the next row starts at -288.
    rect.SetAnchoredPosition(glm::vec2(0.0f, -index * rowHeight));
    OreDisplay::Parts parts;
    Kit::Panel(row, "card", "small");
    parts.tint = &Picture(Box(row, "_tint", glm::vec2(0.0f, 0.15f), glm::vec2(0.012f, 0.85f)), Panel);
    engine::Node& image = Box(row, "_oreImage", glm::vec2(0.025f, 0.1f), glm::vec2(0.125f, 0.9f));
    parts.icon = &IconTile(image);
    // Read after IconTile, which puts the tile's panel on this same node.
    parts.oreImage = image.GetComponent<engine::UiImage>();
    parts.oreName = &Text(row, "_oreName", glm::vec2(0.14f, 0.0f), glm::vec2(0.42f, 1.0f), 34.0f, true);
    parts.oreName->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    parts.oreYield = &Text(row, "_oreYield", glm::vec2(0.42f, 0.0f), glm::vec2(0.56f, 1.0f), 30.0f);
    parts.oreRate = &Text(row, "_oreRate", glm::vec2(0.56f, 0.0f), glm::vec2(0.78f, 1.0f), 30.0f);
    parts.oreMined = &Text(row, "_oreMined", glm::vec2(0.78f, 0.0f), glm::vec2(1.0f, 1.0f), 30.0f, true);
    engine::Node& empty = Box(row, "_emptyIcon", glm::vec2(0.45f, 0.1f), glm::vec2(0.55f, 0.9f));
    parts.emptyIcon = &Picture(empty, engine::Color(Secondary.r, Secondary.g, Secondary.b, 0.3f));
    // Hidden at first; the menu asks for the empty look only on the rows it adds as padding.
    empty.SetActive(false);
    // The menu looks for this component on the returned row and stops filling its list if there is
    // none.
    row.AddComponent<OreDisplay>(parts);
    return &row;
}

engine::Node& DepositMenuPrefab::MainScreenRoot(engine::Node& parent, std::string name)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    root.SetName(std::move(name));
    return root;
}

// Takes the base class and not DepositMenu, so it can set up any main screen derived from it. Both
// animation types are set to Custom to go with the theme's open and close animations assigned
// here.
void DepositMenuPrefab::SetUpMainScreen(MenuWithCustomAnimation& menu)
{
    menu.SetLayer("GameMenus");
    menu.SetShowAnimType(Halbrook::UI::Menu::AnimType::Custom);
    menu.SetHideAnimType(Halbrook::UI::Menu::AnimType::Custom);
    menu.menuOpenAnimation = Theme::Default().MenuOpenAnimation();
    menu.menuCloseAnimation = Theme::Default().MenuCloseAnimation();
}

engine::Node* DepositMenuPrefab::Build(engine::Node& parent, bool alternate)
{
    engine::Node& root = MainScreenRoot(parent, alternate ? "DepositMenuAlternate" : "DepositMenu");
    // Both branches give a DepositMenu reference, so the rest of the build is shared. The
    // alternate class differs only in MinimumOreRows, which is virtual and takes effect when the
    // rows are built.
    DepositMenu& menu = alternate ? root.AddComponent<DepositMenuAlternate>() : root.AddComponent<DepositMenu>();
    SetUpMainScreen(menu);
    Kit::Panel(root, "screen");

    DepositMenu::Parts parts;
    engine::Node& header = Box(root, "Header", glm::vec2(0.0f, 0.86f), glm::vec2(1.0f, 1.0f), 8.0f);
    parts.titleText = &Text(header, "_titleText", glm::vec2(0.15f, 0.0f), glm::vec2(0.85f, 1.0f), 52.0f, true);
    // The bound label is kept because UpdateTitle passes the deposit's number to it as an
    // argument.
    parts.localizedTitle = &ScreenTexts::Bind(*parts.titleText, ScreenTexts::Table, "Deposit Title", "Deposit");
    engine::Node& previous = Box(header, "PreviousPurchasedDeposit", glm::vec2(0.0f, 0.0f), glm::vec2(0.15f, 1.0f));
    Kit::Panel(previous, "card", "button");
    Text(previous, "Glyph", glm::vec2(0, 0), glm::vec2(1, 1), 44.0f).SetText("\xEF\x81\x93"); // U+F053
    Press(previous, menu, &DepositMenu::PreviousPurchasedDeposit);
    engine::Node& next = Box(header, "NextPurchasedDeposit", glm::vec2(0.85f, 0.0f), glm::vec2(1.0f, 1.0f));
    Kit::Panel(next, "card", "button");
    Text(next, "Glyph", glm::vec2(0, 0), glm::vec2(1, 1), 44.0f).SetText("\xEF\x81\x94"); // U+F054
    Press(next, menu, &DepositMenu::NextPurchasedDeposit);

    engine::Node& cards = Box(root, "_depositUpgradesList", glm::vec2(0.0f, 0.48f), glm::vec2(1.0f, 0.86f), 8.0f);
    // The index is what ties a card to its data: the menu's label methods and the costs in Update
    // use the same order, so moving a card means changing those too.
    parts.depositUpgradesList[0] =
        Card(cards, "MineRate", "Mine rate", 0.0f, 1.0f / 3.0f, menu, &DepositMenu::MiningRatePurchase);
    parts.depositUpgradesList[1] =
        Card(cards, "ShipSpeed", "Ship speed", 1.0f / 3.0f, 2.0f / 3.0f, menu, &DepositMenu::ShipSpeedPurchase);
    parts.depositUpgradesList[2] =
        Card(cards, "ShipCargo", "Cargo", 2.0f / 3.0f, 1.0f, menu, &DepositMenu::CargoPurchase);

    // Column heads over the ore rows, on the rows' own columns.
    engine::Node& heads = Box(root, "OreHeads", glm::vec2(0.0f, 0.43f), glm::vec2(0.78f, 0.48f), 12.0f);
    // The spans repeat the ones in BuildOreDisplay, for example 0.14 to 0.42 for the name, so a
    // column changed here must be changed there as well. They line up because this box and the row
    // container both span 0 to 0.78 of the root.
    const std::pair<const char*, glm::vec2> columns[] = {
        {"Ore", {0.14f, 0.42f}}, {"Share", {0.42f, 0.56f}}, {"Rate", {0.56f, 0.78f}}, {"Mined", {0.78f, 1.0f}}};
    for (const auto& [head, span] : columns)
    {
        engine::Label& label = Text(heads, head, glm::vec2(span.x, 0.0f), glm::vec2(span.y, 1.0f), 26.0f);
        label.SetColor(Secondary);
        ScreenTexts::Fixed(label, head);
    }
    // The lookup uses the head's text, which is also its node name, so renaming the column means
    // changing it here too. This head is aligned left like the ore names under it.
    heads.FindChild("Ore")->GetComponent<engine::Label>()->SetAlignment(engine::HorizontalAlignment::Left,
                                                                        engine::VerticalAlignment::Middle);
    parts.oreDisplayContainer =
        &Box(root, "_oreDisplayContainer", glm::vec2(0.0f, 0.1f), glm::vec2(0.78f, 0.43f), 12.0f);
    // Only the function's address is stored; no row exists until the menu shows a deposit.
    parts.oreDisplayTemplate = &DepositMenuPrefab::BuildOreDisplay;

    // The slot runs from 0.1 to 0.48, the height of the ore list and its heads together, and takes
    // the 0.22 of the width they leave free.
    engine::Node& slot = Box(root, "_placeAstronaut", glm::vec2(0.78f, 0.1f), glm::vec2(1.0f, 0.48f), 12.0f);
    Kit::Panel(slot, "card");
    engine::Label& portrait = Text(slot, "_astronautImage", glm::vec2(0.0f, 0.35f), glm::vec2(1.0f, 0.9f), 60.0f);
    const std::string placeHolder = "\xEF\x84\xB5"; // U+F135
    portrait.SetText(placeHolder);
    engine::Label& slotLabel = Text(slot, "Label", glm::vec2(0.0f, 0.05f), glm::vec2(1.0f, 0.2f), 24.0f);
    slotLabel.SetColor(Secondary);
    ScreenTexts::Fixed(slotLabel, "Astronaut");
    engine::Label& name = Text(slot, "_nameText", glm::vec2(0.0f, 0.2f), glm::vec2(1.0f, 0.35f), 24.0f, true);
    // The component gets the same placeholder the portrait starts with, so it has the glyph at
    // hand as well as the two labels.
    slot.AddComponent<Corvane::UI::PlaceAstronaut>(&portrait, &name, placeHolder);
    Press(slot, menu, &DepositMenu::SelectAstronaut);
    // UpdateDepositWindow finds the PlaceAstronaut component through this node.
    parts.placeAstronaut = &slot;

    // parts is moved from here and must not be read afterwards. Its pointers lead to nodes and
    // components under root, so they hold as long as that tree does.
    menu.SetParts(std::move(parts));
    return &root;
}
} // namespace Dravik::UI::Menus
