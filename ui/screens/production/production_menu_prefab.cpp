/*
 * Builds the node trees of the production screen, its two recipe popups and the upgrade popup, and
 * registers their builders by name. A builder lays out child nodes by fractions of their parent,
 * with y growing upwards, collects pointers to the parts the logic needs and hands them to a
 * component, whose methods the button listeners call. Slot cards, recipe tiles and offers are not
 * built along with a screen: their builders are passed on as templates, to be run when a grid is
 * filled. Text and state that change belong to the components; the builders set only the fixed
 * look.
 */
#include "ui/screens/production/production_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_crafting_recipes_popup.h"
#include "ui/screens/production/production_ingredient_view.h"
#include "ui/screens/production/production_item_purchase.h"
#include "ui/screens/production/production_level_button.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_recipe_data_view.h"
#include "ui/screens/production/production_recipe_state_view.h"
#include "ui/screens/production/production_slot_purchase.h"
#include "ui/screens/production/production_smelting_recipes_popup.h"
#include "ui/screens/production/production_tab_button.h"
#include "ui/screens/production/production_upgrade_popup.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
using Kit::Box;

// The color is read while building and returned as a value, so nodes already built keep theirs.
engine::Color ThemeColor(std::string_view name) { return Theme::Default().Color(name); }

engine::Label& Glyph(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size,
                     std::string_view glyph, std::string_view color)
{
    engine::Label& label = Kit::Text(parent, name, min, max, size);
    label.SetText(Theme::Default().Glyph(glyph));
    label.SetColor(ThemeColor(color));
    // Labels made here and in Words do not catch taps, so a tap on an icon or a text reaches the
    // button behind it.
    label.SetRaycastTarget(false);
    return label;
}

// Leaves the text unset: the component that gets the label fills it, or the caller does through
// ScreenTexts::Fixed.
engine::Label& Words(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, bool bold,
                     std::string_view color = "text")
{
    engine::Label& label = Kit::Text(parent, name, min, max, size, bold);
    label.SetColor(ThemeColor(color));
    label.SetRaycastTarget(false);
    return label;
}

// A clipped, vertically scrolled viewport filling `parent`, with a grid of fixed cells as its content.
engine::Node& ScrolledGrid(engine::Node& parent, glm::vec2 cell, glm::vec2 spacing, int columns,
                           engine::GridLayoutGroup** layout = nullptr)
{
    engine::Node& viewport = Box(parent, "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
    viewport.AddComponent<engine::RectMask2D>();
    // The viewport takes the drag between the cells.
    viewport.AddComponent<engine::UiImage>().SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::Node& grid = viewport.AddChild("_gridContainer");
    engine::RectTransform& rect = engine::RequireRect(grid);
    // Both anchors and the pivot lie on the top edge, so the grid spans the viewport's width and
    // grows downwards as rows are added. ProductionMenu::ResetGridsToTop relies on this when it
    // scrolls back by setting y to 0.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& gridLayout = grid.AddComponent<engine::GridLayoutGroup>();
    gridLayout.SetCellSize(cell);
    gridLayout.SetSpacing(spacing);
    gridLayout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, columns);
    gridLayout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    gridLayout.SetPadding({0.0f, 0.0f, 8.0f, 24.0f});
    // Gives the grid the height of its rows; the size set above would leave it at 0 with nothing
    // to scroll. On the main screen five tiles in two columns make three rows: 3 x 600 plus two
    // gaps of 32 is 1864, before padding.
    grid.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&rect);
    scroll.SetHorizontal(false);
    scroll.SetMovement(engine::ScrollRect::MovementType::Clamped);
    // The main screen asks for the layout because it sets the cell size again at start-up; the
    // recipe popups leave this null.
    if (layout != nullptr)
    {
        *layout = &gridLayout;
    }
    return grid;
}

// A container whose children stack downwards at their own heights.
engine::Node& Column(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max)
{
    engine::Node& column = Box(parent, name, min, max);
    auto& layout = column.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(4.0f);
    // The column sets its children's widths but not their heights, so a row has to bring its own
    // height, as BuildIngredientRow does.
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    return column;
}

// The two recipe popups differ only in component type and title. Popup has to be a component that
// ScreenFrame::SetUpPopup accepts and whose SetParts takes the parts of the generic recipes popup.
template <class Popup> engine::Node* BuildRecipesPopup(engine::Node& parent, std::string_view title)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    engine::RectTransform& rect = engine::RequireRect(root);
    // Below the HUD's missions, above the bottom bar.
    rect.SetAnchors({0.04f, 0.13f}, {0.96f, 0.72f});
    auto& popup = root.AddComponent<Popup>();
    ScreenFrame::SetUpPopup(popup, title, "production");
    engine::Node& content = ScreenFrame::Content(popup);
    Popups::ProductionGenericRecipesPopup::Parts parts;
    // Three cells of 286 and two gaps of 16 need a width of 890, so wider cells or a fourth column
    // have to be checked against the popup's width.
    parts.grid = &ScrolledGrid(content, {286.0f, 420.0f}, {16.0f, 16.0f}, 3);
    // The templates are functions, not nodes: no tile exists until one of them is called with the
    // grid.
    parts.productionItemTemplate = &ProductionMenuPrefab::BuildRecipeTile;
    parts.productionItemPurchaseTemplate = &ProductionMenuPrefab::BuildRecipePurchaseTile;
    popup.SetParts(std::move(parts));
    return &root;
}
} // namespace

void ProductionMenuPrefab::Register(engine::PrefabRegistry& prefabs)
{
    // The registry finds a builder by its name. The screen's name is shared through PrefabName,
    // while the popups' names are spelled out here and have to match what callers ask for.
    prefabs.Register(ProductionMenu::PrefabName, &BuildMenu);
    prefabs.Register("ProductionSmeltingRecipesPopup", &BuildSmeltingPopup);
    prefabs.Register("ProductionCraftingRecipesPopup", &BuildCraftingPopup);
    prefabs.Register("ProductionUpgradePopup", &BuildUpgradePopup);
}

// Builds one ingredient line in one of two shapes: picture and quantity, or picture with the name
// above the quantity. Text sizes follow the height, so one number scales the row: at 52 the
// picture is about 37 and a lone quantity about 30.
engine::Node* ProductionMenuPrefab::BuildIngredientRow(engine::Node& container, bool withName, float height)
{
    engine::Node& row = container.AddChild("Ingredient");
    engine::RequireRect(row).SetSizeDelta({0.0f, height});
    ProductionIngredientView::Parts parts;
    parts.ingredientImage = &Words(row, "_ingredientImage", {0.0f, 0.0f}, {0.16f, 1.0f}, height * 0.72f, false);
    if (withName)
    {
        // Name above, quantity below: the longest names need the row's whole width.
        parts.ingredientName =
            &Words(row, "_ingredientName", {0.17f, 0.48f}, {1.0f, 1.0f}, height * 0.4f, false, "textSecondary");
        parts.ingredientName->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
        parts.ingredientQuantity = &Words(row, "_ingredientQuantity", {0.17f, 0.0f}, {1.0f, 0.5f}, height * 0.4f, true);
    }
    else
    {
        parts.ingredientQuantity =
            &Words(row, "_ingredientQuantity", {0.18f, 0.0f}, {1.0f, 1.0f}, height * 0.58f, true);
    }
    parts.ingredientQuantity->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    row.AddComponent<ProductionIngredientView>(parts);
    return &row;
}

engine::Node* ProductionMenuPrefab::BuildSlotCard(engine::Node& grid)
{
    engine::Node& card = grid.AddChild("ProductionRecipeStateView");
    engine::RequireRect(card);
    ProductionRecipeStateView::Parts parts;
    parts.cardBackground = &Kit::Panel(card, "card", "panel");
    parts.cardActive = ThemeColor("card");
    parts.cardInactive = ThemeColor("screen");
    // The active and inactive lines fill the same rectangle, as do the active and inactive
    // pictures further down, so the view is given both of each pair to switch between.
    engine::Node& lineOn = Box(card, "_diamondLineActive", {0.1f, 0.585f}, {0.9f, 0.595f});
    Kit::Panel(lineOn, "accent", "");
    parts.diamondLineActive = &lineOn;
    engine::Node& lineOff = Box(card, "_diamondLineInactive", {0.1f, 0.585f}, {0.9f, 0.595f});
    Kit::Panel(lineOff, "panelEdge", "");
    parts.diamondLineInactive = &lineOff;
    parts.productImageActive = &Words(card, "_productImageActive", {0.0f, 0.62f}, {1.0f, 0.97f}, 150.0f, false);
    parts.productImageInactive =
        &Glyph(card, "_productImageInactive", {0.0f, 0.62f}, {1.0f, 0.97f}, 150.0f, "production", "panelEdge");
    // Covers the ingredients' area and part of the quantity pill, so this prompt and a chosen
    // recipe's details compete for the same space.
    engine::Node& cross = Box(card, "_crossObject", {0.0f, 0.15f}, {1.0f, 0.55f});
    Glyph(cross, "Glyph", {0.0f, 0.3f}, {1.0f, 1.0f}, 110.0f, "plus", "accent");
    ScreenTexts::Fixed(Words(cross, "Label", {0.0f, 0.0f}, {1.0f, 0.3f}, 30.0f, false, "textSecondary"),
                       "Choose a recipe");
    parts.crossObject = &cross;
    engine::Node& quantity = Box(card, "_quantityBackground", {0.22f, 0.5f}, {0.78f, 0.58f});
    Kit::Panel(quantity, "bar", "pill");
    parts.quantityBackground = &quantity;
    parts.quantityInWallet = &Words(quantity, "_quantityInWallet", {0.0f, 0.0f}, {1.0f, 1.0f}, 36.0f, true);
    parts.ingredientsContainer = &Column(card, "_ingredientsContainer", {0.07f, 0.19f}, {0.93f, 0.48f});
    // Short rows without names. The container is 0.29 of a 600 card, or 174 units: three rows of
    // 52 with two gaps of 4 take 164 and fit, while a fourth would run past its lower edge.
    parts.ingredientTemplate = [](engine::Node& container) { return BuildIngredientRow(container, false, 52.0f); };
    engine::Node& progress = Box(card, "Progress", {0.07f, 0.115f}, {0.93f, 0.165f});
    Kit::Panel(progress, "progressBack", "small");
    engine::Node& fill = Box(progress, "_progressBar", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.progressBar = &Kit::Panel(fill, "progressFill", "small");
    // Progress is drawn by the fill amount, from 0 to 1, and not by resizing the node. Starting at
    // 0 keeps a new card's bar empty until the view sets it.
    parts.progressBar->SetType(engine::ImageType::Filled);
    parts.progressBar->SetFillMethod(engine::FillMethod::Horizontal);
    parts.progressBar->SetFillAmount(0.0f);
    parts.timeToComplete = &Words(card, "_timeToComplete", {0.0f, 0.02f}, {1.0f, 0.11f}, 34.0f, true);
    // Has a fixed size in the card's top right corner, unlike the parts above, which scale with
    // the card.
    engine::Node& cancel = Kit::Fixed(card, "_cancelButton", {1.0f, 1.0f}, {84.0f, 84.0f}, {-14.0f, -14.0f});
    Kit::Panel(cancel, "warning", "pill");
    Glyph(cancel, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, 40.0f, "close", "text");
    parts.cancelButton = &cancel;
    // The parts are moved into the view, so they have to be complete by now. The listeners keep a
    // reference to the view, which belongs to the same card as the buttons that call it.
    auto& view = card.AddComponent<ProductionRecipeStateView>(std::move(parts));
    Kit::Press(card).OnClick().AddListener([&view] { view.ProductionSlotSelected(); });
    Kit::Press(cancel).OnClick().AddListener([&view] { view.CancelProduction(); });
    return &card;
}

engine::Node* ProductionMenuPrefab::BuildSlotPurchase(engine::Node& grid)
{
    engine::Node& tile = grid.AddChild("ProductionSlotPurchase");
    engine::RequireRect(tile);
    Kit::Panel(tile, "screen", "panel");
    ProductionSlotPurchase::Parts parts;
    parts.purchaseImage = &Glyph(tile, "_purchaseImage", {0.0f, 0.5f}, {1.0f, 0.9f}, 160.0f, "production", "panelEdge");
    // The plus and the cash icon are fixed decoration and are not handed over; the component gets
    // only the picture and the price label.
    Glyph(tile, "Plus", {0.0f, 0.33f}, {1.0f, 0.5f}, 80.0f, "plus", "cash");
    engine::Node& price = Box(tile, "Price", {0.08f, 0.1f}, {0.92f, 0.24f});
    Kit::Panel(price, "cashButton", "button");
    Glyph(price, "CashGlyph", {0.04f, 0.0f}, {0.28f, 1.0f}, 40.0f, "cash", "text");
    parts.priceTag = &Words(price, "_priceTag", {0.26f, 0.0f}, {0.96f, 1.0f}, 40.0f, true);
    auto& purchase = tile.AddComponent<ProductionSlotPurchase>(parts);
    Kit::Press(tile).OnClick().AddListener([&purchase] { purchase.SlotClicked(); });
    return &tile;
}

engine::Node* ProductionMenuPrefab::BuildRecipeTile(engine::Node& grid)
{
    engine::Node& tile = grid.AddChild("ProductionRecipeDataView");
    engine::RequireRect(tile);
    Kit::Panel(tile, "card", "panel");
    ProductionRecipeDataView::Parts parts;
    parts.recipeImage = &Words(tile, "_recipeImage", {0.0f, 0.64f}, {1.0f, 0.96f}, 110.0f, false);
    parts.temporalName = &Words(tile, "_temporalName", {0.04f, 0.54f}, {0.96f, 0.64f}, 30.0f, true);
    parts.timeToComplete = &Words(tile, "_timeToComplete", {0.0f, 0.46f}, {1.0f, 0.54f}, 26.0f, false, "textSecondary");
    parts.ingredientContainer = &Column(tile, "_ingredientContainer", {0.1f, 0.04f}, {0.9f, 0.44f});
    parts.ingredientTemplate = [](engine::Node& container) { return BuildIngredientRow(container, false, 40.0f); };
    // The detailed list lies across the picture, the name, the time and the short ingredient list,
    // so it takes their place while it is open.
    parts.ingredientContainerInfo = &Column(tile, "_ingredientContainerInfo", {0.05f, 0.3f}, {0.95f, 0.84f});
    // Rows with names are taller. The column is 0.54 of a 420 tile, about 227 units, which holds
    // three rows of 60 with their gaps (188) but not four (252).
    parts.ingredientTemplateInfo = [](engine::Node& container) { return BuildIngredientRow(container, true, 60.0f); };
    engine::Node& info = Kit::Fixed(tile, "_infoButton", {1.0f, 1.0f}, {70.0f, 70.0f}, {-10.0f, -10.0f});
    Kit::Panel(info, "bar", "pill");
    Glyph(info, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, 34.0f, "info", "textSecondary");
    auto& view = tile.AddComponent<ProductionRecipeDataView>(std::move(parts));
    Kit::Press(tile).OnClick().AddListener([&view] { view.ProductionSlotSelected(); });
    // Looked up by name because the parts have been moved into the view. The name has to stay
    // equal to the one given to Column above, or the listener would have no node to ask.
    engine::Node* infoContainer = tile.FindChild("_ingredientContainerInfo");
    Kit::Press(info).OnClick().AddListener(
        [&view, infoContainer]
        {
            // The node's own active state decides, with no separate flag, so the button still does
            // the right thing after the view has opened or closed the list by itself.
            if (infoContainer->IsActiveSelf())
            {
                view.HideInfo();
            }
            else
            {
                view.ShowInfo();
            }
        });
    return &tile;
}

engine::Node* ProductionMenuPrefab::BuildRecipePurchaseTile(engine::Node& grid)
{
    engine::Node& tile = grid.AddChild("ProductionItemPurchase");
    engine::RequireRect(tile);
    Kit::Panel(tile, "screen", "panel");
    ProductionItemPurchase::Parts parts;
    parts.recipeImage = &Words(tile, "_recipeImage", {0.0f, 0.64f}, {1.0f, 0.96f}, 110.0f, false);
    Glyph(tile, "Locked", {0.6f, 0.6f}, {0.95f, 0.75f}, 44.0f, "locked", "textSecondary");
    parts.temporalName = &Words(tile, "_temporalName", {0.04f, 0.5f}, {0.96f, 0.62f}, 30.0f, true, "textSecondary");
    engine::Node& price = Box(tile, "Price", {0.08f, 0.08f}, {0.92f, 0.24f});
    Kit::Panel(price, "cashButton", "button");
    Glyph(price, "CashGlyph", {0.04f, 0.0f}, {0.28f, 1.0f}, 34.0f, "cash", "text");
    // The component recolors this label by whether the player can pay, so the color set here lasts
    // only until its first Update.
    parts.priceToPurchase = &Words(price, "_priceToPurchase", {0.26f, 0.0f}, {0.96f, 1.0f}, 34.0f, true);
    auto& purchase = tile.AddComponent<ProductionItemPurchase>(parts);
    // The recipe's picture stays faint until bought.
    Kit::Press(tile).OnClick().AddListener([&purchase] { purchase.RecipeClicked(); });
    return &tile;
}

engine::Node* ProductionMenuPrefab::BuildSmeltingPopup(engine::Node& parent)
{
    return BuildRecipesPopup<Popups::ProductionSmeltingRecipesPopup>(parent, "Refinery");
}

engine::Node* ProductionMenuPrefab::BuildCraftingPopup(engine::Node& parent)
{
    return BuildRecipesPopup<Popups::ProductionCraftingRecipesPopup>(parent, "Constructor");
}

engine::Node* ProductionMenuPrefab::BuildUpgradePopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    auto& popup = root.AddComponent<Popups::ProductionUpgradePopup>();
    // One popup serves both buildings. This title is only the starting text; the label is handed
    // over below, and the menu passes the tab along when it fills the popup.
    ScreenFrame::SetUpPopup(popup, "Refinery", "production");
    engine::Node& content = ScreenFrame::Content(popup);
    Popups::ProductionUpgradePopup::Parts parts;
    // Finds the title inside the frame, so it has to come after SetUpPopup, and the path has to
    // match the names of the frame's nodes.
    parts.title = root.Find("Header/_titleText")->GetComponent<engine::Label>();
    ScreenTexts::Fixed(Words(content, "LevelHead", {0.0f, 0.84f}, {0.5f, 1.0f}, 34.0f, false, "textSecondary"),
                       "Level");
    parts.level = &Words(content, "_level", {0.5f, 0.84f}, {1.0f, 1.0f}, 44.0f, true);
    parts.description = &Words(content, "_description", {0.0f, 0.66f}, {1.0f, 0.82f}, 34.0f, false, "textSecondary");
    parts.speed = &Words(content, "_speed", {0.05f, 0.42f}, {0.45f, 0.64f}, 60.0f, true);
    // The arrow fills the gap from 0.45 to 0.55 between the current speed on the left and the
    // upgraded speed on the right.
    Glyph(content, "Arrow", {0.45f, 0.42f}, {0.55f, 0.64f}, 44.0f, "upgrade", "cash");
    parts.upgradedSpeed = &Words(content, "_upgradedSpeed", {0.55f, 0.42f}, {0.95f, 0.64f}, 60.0f, true, "cash");
    engine::Node& button = Box(content, "_upgradeButton", {0.2f, 0.04f}, {0.8f, 0.3f});
    Kit::Panel(button, "relics", "button");
    Glyph(button, "RelicGlyph", {0.06f, 0.0f}, {0.3f, 1.0f}, 48.0f, "relics", "text");
    parts.cost = &Words(button, "_cost", {0.3f, 0.0f}, {0.94f, 1.0f}, 48.0f, true);
    popup.SetParts(parts);
    Kit::Press(button).OnClick().AddListener([&popup] { popup.Upgrade(); });
    return &root;
}

engine::Node* ProductionMenuPrefab::BuildMenu(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<ProductionMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Production", "production");
    engine::Node& content = ScreenFrame::Content(menu);
    ProductionMenu::Parts parts;

    // The tabs take the left 0.68 of the top strip and the level button the rest from 0.7; the
    // pages end at 0.88, just below both.
    engine::Node& tabs = Box(content, "_tabArray", {0.0f, 0.9f}, {0.68f, 1.0f});
    const char* names[2] = {"Refinery", "Constructor"};
    const char* pages[2] = {"RefineryPage", "ConstructorPage"};
    // The same index ties together a tab's button, page, grid and layout and the number passed to
    // TabPressed. The menu reads 0 as the refinery and 1 as the constructor, so the names must
    // keep this order.
    for (int i = 0; i < 2; ++i)
    {
        // Each tab takes half of the strip: the first spans 0 to 0.5, the second 0.5 to 1.
        const float x0 = 0.5f * static_cast<float>(i);
        engine::Node& tab = Box(tabs, names[i], {x0, 0.0f}, {x0 + 0.5f, 1.0f}, 6.0f);
        Kit::Panel(tab, "card", "button");
        ProductionTabButton::Parts tabParts;
        tabParts.text = &Words(tab, "_text", {0.0f, 0.1f}, {1.0f, 1.0f}, 36.0f, true);
        ScreenTexts::Fixed(*tabParts.text, names[i]);
        engine::Node& underline = Box(tab, "_underline", {0.15f, 0.04f}, {0.85f, 0.1f});
        Kit::Panel(underline, "accent", "");
        tabParts.underline = &underline;
        tabParts.activeColor = ThemeColor("text");
        tabParts.inactiveColor = ThemeColor("textSecondary");
        parts.tabArray[static_cast<std::size_t>(i)] = &tab.AddComponent<ProductionTabButton>(tabParts);
        engine::Button& press = Kit::Press(tab);
        // The index is captured by value, as the loop variable is gone by the time of a tap; the
        // menu lives on the root and is captured by reference.
        press.OnClick().AddListener([&menu, i] { menu.TabPressed(i); });
        // The constructor's button is kept apart so that the menu can disable it while the
        // constructor is not available.
        if (i == 1)
        {
            parts.craftButton = &press;
        }

        engine::Node& page = Box(content, pages[i], {0.0f, 0.0f}, {1.0f, 0.88f});
        engine::GridLayoutGroup* layout = nullptr;
        parts.gridContainer[static_cast<std::size_t>(i)] =
            &ScrolledGrid(page, {ProductionMenu::CellWidth, ProductionMenu::CellHeight}, {32.0f, 32.0f}, 2, &layout);
        // ScrolledGrid writes the layout through the pointer it was given, so this has to follow
        // that call.
        parts.gridProperties[static_cast<std::size_t>(i)] = layout;
        parts.containerArray[static_cast<std::size_t>(i)] = &page;
        // The first show switches to the refinery; until then the constructor's page stands as at creation.
        page.SetActive(i == 1);
    }

    engine::Node& level = Box(content, "_productionLevelContainer", {0.7f, 0.9f}, {1.0f, 1.0f}, 6.0f);
    Kit::Panel(level, "card", "button");
    ScreenTexts::Fixed(Words(level, "LevelHead", {0.05f, 0.0f}, {0.5f, 1.0f}, 30.0f, false, "textSecondary"), "Level");
    ProductionLevelButton::Parts levelParts;
    levelParts.text = &Words(level, "_text", {0.45f, 0.0f}, {0.75f, 1.0f}, 44.0f, true);
    // The button switches the whole node on and off, so it gets the label's node and not the
    // label.
    levelParts.upgradeArrow =
        &Glyph(level, "upgradeArrow", {0.72f, 0.0f}, {0.97f, 1.0f}, 44.0f, "upgrade", "cash").GetNode();
    parts.productionLevelButton = &level.AddComponent<ProductionLevelButton>(levelParts);
    Kit::Press(level).OnClick().AddListener([&menu] { menu.ShowUpgradeMenu(); });

    parts.productionSlotTemplate = &ProductionMenuPrefab::BuildSlotCard;
    parts.productionSlotPurchaseTemplate = &ProductionMenuPrefab::BuildSlotPurchase;
    // Moves the finished parts into the menu, so nothing may be added to them after this. The
    // listeners refer to the menu and not to the parts, and the move does not touch them.
    menu.SetParts(std::move(parts));
    return &root;
}
} // namespace Dravik::UI::Menus
