// Builders of the store screen, its tiles and package views, and the two offer popups. Every widget node is named
// after its field, so tests find it by path.
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/store/no_ads_item.h"
#include "ui/screens/store/package_item.h"
#include "ui/screens/store/package_zone.h"
#include "ui/screens/store/popup_package_offer.h"
#include "ui/screens/store/popup_sla_offer.h"
#include "ui/screens/store/sl_astronaut_package.h"
#include "ui/screens/store/store_item.h"
#include "ui/screens/store/store_look.h"
#include "ui/screens/store/store_menu.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Corvane::UI::Menus
{
namespace
{
namespace Kit = Dravik::UI::Kit;
namespace Look = Dravik::UI::StoreLook;
using Dravik::UI::Theme;
using Dravik::UI::Menus::ScreenFrame;
using namespace Dravik::UI::MenuElements::StoreMenu;

// Three tiles and the two gaps between them take 3 x 300 + 2 x 18 = 936 units, the width a grid
// needs for a full row.
constexpr float TileWidth = 300.0f;
constexpr float TileHeight = 410.0f;
constexpr float GridSpacing = 18.0f;
constexpr float HeadingHeight = 80.0f;
constexpr float PackageHeight = 360.0f;
constexpr float FeaturedHeight = 420.0f;
// The content row leaves widths alone, so this value decides how wide a line is: three lines with
// 14 between them take 3 x 200 + 2 x 14 = 628 units.
constexpr float LineWidth = 200.0f;

// The corners are fractions of the parent, counted from the bottom left, and the colour is a theme
// key. Raycasts are off so that a tap on the text reaches the button or list behind it.
engine::Label& Line(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, bool bold,
                    const char* color = "text")
{
    engine::Label& label = Kit::Text(parent, name, min, max, size, bold);
    label.SetColor(Theme::Default().Color(color));
    label.SetRaycastTarget(false);
    return label;
}

// Makes a row for a vertical list. Just the height counts here: a Column sets its children's width
// itself but leaves their height alone, so a row with no height of its own would collapse.
engine::Node& Sized(engine::Node& parent, const char* name, float height)
{
    engine::Node& node = parent.AddChild(name);
    // Pivot at the top: a section's anchored position is where it starts, which the relics shortcut scrolls to.
    engine::RequireRect(node).SetPivot({0.5f, 1.0f});
    engine::RequireRect(node).SetSizeDelta({0.0f, height});
    return node;
}

// Returns the row rather than its text, so a caller can add more to it, as the astronauts section
// does with its timer.
engine::Node& Heading(engine::Node& parent, const char* name, std::string_view key, const char* glyph)
{
    engine::Node& node = Sized(parent, name, HeadingHeight);
    Kit::Icon(node, "_icon", {0.0f, 0.0f}, {0.08f, 1.0f}, glyph, "accent", "body").SetRaycastTarget(false);
    engine::Label& text = Line(node, "_text", {0.09f, 0.0f}, {0.7f, 1.0f}, 40.0f, true);
    text.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    Look::BindFixed(text, key);
    return node;
}

// A grid of tiles, three to a row, as tall as its rows.
engine::Node& Grid(engine::Node& parent, const char* name, float tileHeight)
{
    // The height given here is a starting value, as the fitter replaces it with what the rows
    // need: five tiles of 410 make two rows, 2 x 410 + 18 = 838.
    engine::Node& node = Sized(parent, name, tileHeight);
    auto& grid = node.AddComponent<engine::GridLayoutGroup>();
    // The grid gives its children this cell size, which overrides the size a tile sets on itself.
    grid.SetCellSize({TileWidth, tileHeight});
    grid.SetSpacing({GridSpacing, GridSpacing});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 3);
    grid.SetChildAlignment(engine::TextAnchor::UpperCenter);
    node.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return node;
}

// A column of views, as tall as its views.
engine::Node& Column(engine::Node& parent, const char* name, float spacing)
{
    // Starts at height 0 and lets the fitter grow it with its children.
    engine::Node& node = Sized(parent, name, 0.0f);
    auto& layout = node.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(spacing);
    // Width is controlled and height is not, so views fill the column but keep the height they
    // were built with. Two package views at spacing 16 give 2 x 360 + 16 = 736.
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    node.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return node;
}

// The position in the returned array is the contract: 0 mining rate, 1 ship speed, 2 cargo size. A
// name serves as both node name and glyph key, so reordering or renaming the list affects the
// views that receive the icons and the theme lookup.
std::array<engine::Node*, 3> TraitIcons(engine::Node& parent, glm::vec2 min, glm::vec2 max, float size)
{
    static constexpr const char* names[] = {"trait_miningrate", "trait_shipspeed", "trait_cargosize"};
    std::array<engine::Node*, 3> icons{};
    engine::Node& row = Kit::Box(parent, "astronautTraitIcons", min, max);
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Splits the row into equal thirds from the left: the icon with i = 1 runs from 0.333 to
        // 0.667.
        const float x0 = static_cast<float>(i) / 3.0f;
        engine::Label& icon = Kit::Text(row, names[i], {x0, 0.0f}, {x0 + 1.0f / 3.0f, 1.0f}, size);
        icon.SetText(Theme::Default().IconGlyph(names[i]));
        icon.SetColor(Theme::Default().Color("accent"));
        icon.SetRaycastTarget(false);
        // Just the icons are hidden, not their row, so a view can switch on single traits without
        // touching the parent.
        icon.GetNode().SetActive(false);
        icons[i] = &icon.GetNode();
    }
    return icons;
}

// Panel and button go on the same node, and the panel becomes the graphic the button tints when
// pressed. PackageParts relies on this when it fetches the UiImage from the button's node.
engine::Button& BuyButton(engine::Node& node, const char* color)
{
    engine::UiImage& panel = Kit::Panel(node, color, "button");
    engine::Button& button = Kit::Press(node);
    button.SetTargetGraphic(&panel);
    return button;
}

// Children are drawn in the order they are added, so the glow comes before the texts to stay
// behind them. The flag changes just the node's name and the button's colour; the trait icons and
// strength text are built for both kinds and start hidden.
engine::Node* BuildStoreItem(engine::Node& parent, bool astronaut)
{
    engine::Node& tile = parent.AddChild(astronaut ? "AstronautItem" : "StoreItem");
    engine::RequireRect(tile).SetSizeDelta({TileWidth, TileHeight});
    Kit::Panel(tile, "card");
    StoreItem::Parts parts;
    engine::Node& glow = Kit::Box(tile, "specialOfferBackground", {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::UiImage& glowPanel = Kit::Panel(glow, "accent");
    // Set after the panel is made, because it replaces the solid accent colour with one at 16 %
    // opacity that lets the card show through.
    glowPanel.SetColor(Theme::Default().Color("accent").WithAlpha(0.16f));
    glowPanel.SetRaycastTarget(false);
    glow.SetActive(false);
    parts.specialOfferBackground = &glow;

    parts.title = &Line(tile, "title", {0.05f, 0.8f}, {0.95f, 0.98f}, 26.0f, true);
    parts.title->SetWrap(true);
    parts.title->SetBestFit(true, 16.0f, 26.0f);
    parts.image = &Line(tile, "image", {0.1f, 0.5f}, {0.9f, 0.8f}, 100.0f, false);
    // Takes nearly the same area as image and starts hidden, so the two are alternatives and
    // showing one means hiding the other.
    parts.background = &Line(tile, "background", {0.1f, 0.49f}, {0.9f, 0.8f}, 100.0f, false);
    engine::Node& rhombus = Kit::Box(parts.background->GetNode(), "Rhombus", {0.3f, 0.1f}, {0.7f, 0.9f});
    Kit::Panel(rhombus, "panelEdge", "small").SetRaycastTarget(false);
    rhombus.SetAsFirstSibling();
    parts.background->GetNode().SetActive(false);
    parts.amount = &Line(tile, "amount", {0.0f, 0.37f}, {1.0f, 0.5f}, 38.0f, true);
    // Traits and strength share the strip of the amount, 0.37 to about 0.5 of the height, so a
    // tile may show either the amount or the traits, not both.
    parts.astronautTraitIcons = TraitIcons(tile, {0.06f, 0.37f}, {0.56f, 0.49f}, 30.0f);
    parts.astronautStrengthText =
        &Line(tile, "astronautStrengthText", {0.56f, 0.37f}, {0.96f, 0.49f}, 30.0f, true, "accent");
    parts.astronautStrengthText->GetNode().SetActive(false);
    parts.countdownText = &Line(tile, "countdownText", {0.0f, 0.27f}, {1.0f, 0.37f}, 26.0f, true, "accent");
    parts.countdownText->GetNode().SetActive(false);

    // Beside the picture, under the title: the badge must not cover the name.
    engine::Node& discount = Kit::Fixed(tile, "discountObject", {1.0f, 0.8f}, {110.0f, 46.0f}, {-60.0f, -28.0f});
    Kit::Panel(discount, "warning", "pill").SetRaycastTarget(false);
    parts.percentDiscount = &Line(discount, "percentDiscount", {0.0f, 0.0f}, {1.0f, 1.0f}, 26.0f, true);
    discount.SetActive(false);
    parts.discountObject = &discount;

    engine::Node& buy = Kit::Box(tile, "button", {0.06f, 0.03f}, {0.94f, 0.26f});
    parts.button = &BuyButton(buy, astronaut ? "relics" : "cashButton");
    // Three price looks overlap on this button: a plain text, an icon with a number, and an old
    // price above a new one. The plain text alone starts visible, so a change of look has to hide
    // one before showing the next.
    parts.currentPrice = &Line(buy, "currentPrice", {0.0f, 0.0f}, {1.0f, 1.0f}, 34.0f, true);
    engine::Node& group = Kit::Box(buy, "PriceGroup", {0.0f, 0.0f}, {1.0f, 1.0f});
    parts.priceIcon = &Kit::Icon(group, "priceIcon", {0.08f, 0.0f}, {0.36f, 1.0f}, "relics", "text", "body");
    parts.priceIcon->SetRaycastTarget(false);
    parts.currentPriceWithIcon = &Line(group, "currentPriceWithIcon", {0.34f, 0.0f}, {0.94f, 1.0f}, 34.0f, true);
    // Hiding the group hides the icon and the number with it, so neither needs a switch of its
    // own.
    group.SetActive(false);
    parts.oldPrice = &Line(buy, "oldPrice", {0.0f, 0.55f}, {1.0f, 0.98f}, 22.0f, false, "textSecondary");
    parts.newPrice = &Line(buy, "newPrice", {0.0f, 0.02f}, {1.0f, 0.6f}, 32.0f, true);
    parts.oldPrice->GetNode().SetActive(false);
    parts.newPrice->GetNode().SetActive(false);
    // Comes last because parts is a local: the component takes the pointers as they are now, and a
    // field filled in later would not reach it.
    tile.AddComponent<StoreItem>(parts);
    return &tile;
}

engine::Node* BuildNoAdsItem(engine::Node& parent)
{
    // Uses Sized, unlike the store tiles, because it goes into a Column that keeps its height of
    // 200 instead of a grid that sets the cell.
    engine::Node& tile = Sized(parent, "NoAdsItem", 200.0f);
    Kit::Panel(tile, "card");
    NoAdsItem::Parts parts;
    parts.image = &Line(tile, "image", {0.02f, 0.1f}, {0.18f, 0.9f}, 90.0f, false, "warning");
    parts.title = &Line(tile, "title", {0.2f, 0.1f}, {0.62f, 0.9f}, 36.0f, true);
    parts.title->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    engine::Node& buy = Kit::Box(tile, "button", {0.64f, 0.2f}, {0.97f, 0.8f});
    parts.button = &BuyButton(buy, "cashButton");
    parts.currentPrice = &Line(buy, "currentPrice", {0.0f, 0.0f}, {1.0f, 1.0f}, 34.0f, true);
    tile.AddComponent<NoAdsItem>(parts);
    return &tile;
}

engine::Node* BuildPackageItem(engine::Node& parent, const engine::PrefabRegistry* effects)
{
    engine::Node& line = parent.AddChild("PackageItem");
    // The height can be 0 because the row that holds the lines controls it; the width must be
    // given, as the row does not.
    engine::RequireRect(line).SetSizeDelta({LineWidth, 0.0f});
    Kit::Panel(line, "screen", "small").SetRaycastTarget(false);
    PackageItem::Parts parts;
    parts.productImage = &Line(line, "productImage", {0.0f, 0.44f}, {1.0f, 0.98f}, 72.0f, false);
    parts.amount = &Line(line, "amount", {0.0f, 0.22f}, {1.0f, 0.44f}, 30.0f, true);
    parts.productName = &Line(line, "productName", {0.04f, 0.02f}, {0.96f, 0.24f}, 22.0f, false, "textSecondary");
    parts.productName->SetBestFit(true, 14.0f, 22.0f);
    // Astronaut cards come one to a line, so their traits take the amount's place.
    parts.astronautTraitIcons = TraitIcons(line, {0.02f, 0.23f}, {0.6f, 0.43f}, 22.0f);
    parts.astronautStrengthText =
        &Line(line, "astronautStrengthText", {0.58f, 0.23f}, {0.98f, 0.43f}, 22.0f, true, "accent");
    parts.astronautStrengthText->GetNode().SetActive(false);
    // Just passed through, and null when the screen comes from StoreMenu::Build, so the item has
    // to cope without it.
    parts.effects = effects;
    line.AddComponent<PackageItem>(parts);
    return &line;
}

// The parts every package view has: title, content lines, upgrade lines, the countdown and the buy button.
PackageZone::Parts PackageParts(engine::Node& view, const engine::PrefabRegistry* effects, bool tall,
                                bool superLegendary)
{
    PackageZone::Parts parts;
    // The tall layout starts the title higher, which leaves more room for the content lines below
    // it.
    const float titleBottom = tall ? 0.84f : 0.8f;
    parts.title = &Line(view, "title", {0.04f, titleBottom}, {0.6f, 0.97f}, 38.0f, true);
    parts.title->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    // The super-legendary marker takes the top corner: that view's time left goes beside the buy button.
    parts.timeRemaining = superLegendary
                              ? &Line(view, "timeRemaining", {0.04f, 0.04f}, {0.58f, 0.27f}, 26.0f, false)
                              : &Line(view, "timeRemaining", {0.5f, titleBottom}, {0.96f, 0.97f}, 26.0f, false);
    parts.timeRemaining->SetAlignment(superLegendary ? engine::HorizontalAlignment::Left
                                                     : engine::HorizontalAlignment::Right,
                                      engine::VerticalAlignment::Middle);
    // With rich text on, markup inside the string is applied instead of being shown as characters.
    parts.timeRemaining->SetRichText(true);
    // The entry is a pattern with {0} as the place of the time, so it needs an argument before it
    // reads properly; the node stays hidden until the view shows it.
    parts.localizeRTimeEvent = &parts.timeRemaining->GetNode().AddComponent<engine::LocalizedLabel>();
    parts.localizeRTimeEvent->SetEntry(std::string(Look::Table), "Ends in {0}");
    parts.timeRemaining->GetNode().SetActive(false);
    parts.timeRemainingColor = Theme::Default().Color("accent");

    // The strip ends 0.02 below the title. At height 420 the tall form gives (0.82 - 0.3) x 420 =
    // 218 units to the lines, and at height 360 the normal form gives (0.78 - 0.3) x 360 = 173.
    engine::Node& lines = Kit::Box(view, "packageItemsContainer", {0.03f, 0.3f}, {0.97f, titleBottom - 0.02f});
    auto& row = lines.AddComponent<engine::HorizontalLayoutGroup>();
    row.SetSpacing(14.0f);
    // Lines keep their own width and are stretched to the strip's height, so a package with few
    // lines does not spread them across the view.
    row.SetChildControlSize(false, true);
    row.SetChildForceExpand(false, true);
    parts.packageItemsContainer = &lines;
    // Captures the pointer by value, so the template can outlive this call, but the registry
    // itself must live as long as views may still add lines.
    parts.packageItemTemplate = [effects](engine::Node& where) { return BuildPackageItem(where, effects); };

    // In the super-legendary view the time left takes this same corner, so there the upgrade lines
    // and the time must not be visible together.
    engine::Node& upgrades = Kit::Box(view, "upgradesText", {0.04f, 0.03f}, {0.58f, 0.28f});
    for (int i = 0; i < 3; ++i)
    {
        // Counts down from the top: label 0 takes 0.667 to 1, label 2 takes 0 to 0.333. They are
        // pushed in that order, so index 0 in upgradesText is the top line.
        const float y1 = 1.0f - static_cast<float>(i) / 3.0f;
        engine::Label& label = Line(upgrades, ("upgradeLabel" + std::to_string(i)).c_str(), {0.0f, y1 - 1.0f / 3.0f},
                                    {1.0f, y1}, 22.0f, false, "textSecondary");
        label.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
        label.GetNode().AddComponent<engine::LocalizedLabel>().SetEntry(std::string(Look::Table), "Ship bonus x{0}");
        label.GetNode().SetActive(false);
        parts.upgradesText.push_back(&label);
    }

    engine::Node& buy = Kit::Box(view, "buyButton", {0.6f, 0.04f}, {0.97f, 0.27f});
    parts.buyButton = &BuyButton(buy, "cashButton");
    // Works because BuyButton has just put the panel on this same node; fetched before that call,
    // it would be null.
    parts.buyButtonImage = buy.GetComponent<engine::UiImage>();
    parts.normalOfferPrice = &Line(buy, "normalOfferPrice", {0.0f, 0.0f}, {1.0f, 1.0f}, 36.0f, true);
    parts.specialOfferOldPrice =
        &Line(buy, "specialOfferOldPrice", {0.0f, 0.55f}, {1.0f, 0.98f}, 22.0f, false, "textSecondary");
    parts.specialOfferNewPrice = &Line(buy, "specialOfferNewPrice", {0.0f, 0.02f}, {1.0f, 0.6f}, 34.0f, true);
    // Unlike a store tile, a package view starts with no price shown, so the view has to choose
    // between the normal price and the old and new pair before the button reads as anything.
    parts.normalOfferPrice->GetNode().SetActive(false);
    parts.specialOfferOldPrice->GetNode().SetActive(false);
    parts.specialOfferNewPrice->GetNode().SetActive(false);
    // For the other views oneTimeOfferText keeps its default, so code shared by both kinds must
    // not count on a marker being there.
    if (superLegendary)
    {
        engine::Node& marker = Kit::Fixed(view, "oneTimeOfferText", {1.0f, 1.0f}, {260.0f, 50.0f}, {-150.0f, 8.0f});
        Kit::Panel(marker, "raritySuperLegendary", "pill").SetRaycastTarget(false);
        Look::BindFixed(Line(marker, "_text", {0.0f, 0.0f}, {1.0f, 1.0f}, 24.0f, true), "One-time offer");
        marker.SetActive(false);
        parts.oneTimeOfferText = &marker;
    }
    return parts;
}

engine::Node* BuildPackageZone(engine::Node& parent, const engine::PrefabRegistry* effects)
{
    engine::Node& view = Sized(parent, "PackageZone", PackageHeight);
    Kit::Panel(view, "card");
    view.AddComponent<PackageZone>(PackageParts(view, effects, false, false));
    return &view;
}

engine::Node* BuildSLAstronautPackage(engine::Node& parent, const engine::PrefabRegistry* effects)
{
    engine::Node& view = Sized(parent, "SLAstronautPackage", PackageHeight);
    Kit::Panel(view, "card");
    // The coloured edge takes the left 1.2 % of the view, while titles and lines start at 3 % or
    // more, so nothing lies over it.
    engine::Node& edge = Kit::Box(view, "_rarityEdge", {0.0f, 0.0f}, {0.012f, 1.0f});
    Kit::Panel(edge, "raritySuperLegendary", "small").SetRaycastTarget(false);
    // Takes the same Parts type as PackageZone, so a field added there has to make sense for both
    // views.
    view.AddComponent<SLAstronautPackage>(PackageParts(view, effects, false, true));
    return &view;
}

// The featured view: a package during its offer, framed in the offer colour.
PackageZone& BuildFeatured(engine::Node& parent, const engine::PrefabRegistry* effects)
{
    engine::Node& view = Sized(parent, "packageFeatured", FeaturedHeight);
    Kit::Panel(view, "accent");
    // The accent panel behind stays visible as a rim 4 units wide around this card. The card has
    // to be added before the package parts, or it would be drawn over them.
    engine::Node& inner = Kit::Box(view, "_inner", {0.0f, 0.0f}, {1.0f, 1.0f}, 4.0f);
    Kit::Panel(inner, "card").SetRaycastTarget(false);
    auto& zone = view.AddComponent<PackageZone>(PackageParts(view, effects, true, false));
    view.SetActive(false);
    return zone;
}

// The order of the calls is the order on the screen: sections are children of one scrolling
// column, so moving a line here moves the section.
engine::Node* BuildStore(engine::Node& parent, const engine::PrefabRegistry* effects)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    root.SetName(StoreMenu::PrefabName);
    auto& menu = root.AddComponent<StoreMenu>();
    // The frame calls further down take the menu, so the component is added and set up first. The
    // title lookup that follows is dereferenced without a test, so the frame must have a header
    // with a node of that name.
    ScreenFrame::SetUpMainScreen(menu, "Store", "store");
    // Bound whether or not the tables were up when the screen was built: the title follows the language.
    Dravik::UI::ScreenTexts::Fixed(*root.Find("Header/_titleText")->GetComponent<engine::Label>(), "Store");

    engine::Node& viewport = Kit::Box(ScreenFrame::Content(menu), "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
    engine::Node& container = ScreenFrame::ScrollingColumn(viewport, "_content", 16.0f);
    engine::RectTransform& content = engine::RequireRect(container);

    StoreMenu::Parts parts;
    parts.verticalScrollRectContent = &content;
    parts.packagesLabel = &Heading(container, "packagesLabel", "Packages", "offer");
    parts.packageFeatured = &BuildFeatured(container, effects);
    parts.packageElementParent = &Column(container, "packageElementParent", 16.0f);
    Heading(container, "RelicsHeading", "Relics", "relics");
    parts.currencyElementsParent = &Grid(container, "currencyElementsParent", TileHeight);
    Heading(container, "SciencePointsHeading", "Science Points", "science");
    parts.sciencePointsElementsParent = &Grid(container, "sciencePointsElementsParent", TileHeight);
    // Kept in a variable, unlike the headings around it, because the timer is placed inside this
    // row.
    engine::Node& astronauts = Heading(container, "AstronautsHeading", "Astronauts", "astronauts");
    parts.newAstronautsTimer =
        &Line(astronauts, "newAstronautsTimer", {0.6f, 0.0f}, {1.0f, 1.0f}, 30.0f, true, "accent");
    parts.newAstronautsTimer->SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    parts.newAstronautsTimer->GetNode().SetActive(false);
    parts.astronautsElementsParent = &Grid(container, "astronautsElementsParent", TileHeight);
    Heading(container, "SuperLegendaryHeading", "Super-legendary astronauts", "star");
    parts.superLegendaryAstronautsParent = &Column(container, "superLegendaryAstronautsParent", 16.0f);
    parts.noAdsParent = &Column(container, "noAdsParent", 0.0f);
    // Goes inside the no-ads column, not beside it like the other headings, so one switch on
    // noAdsParent covers heading and tile.
    Heading(*parts.noAdsParent, "NoAdsHeading", "No Ads", "video");

    parts.storeItemTemplate = [](engine::Node& where) { return BuildStoreItem(where, false); };
    parts.astronautItemTemplate = [](engine::Node& where) { return BuildStoreItem(where, true); };
    parts.packageZoneTemplate = [effects](engine::Node& where) { return BuildPackageZone(where, effects); };
    parts.superLegendaryStoreItemTemplate = [effects](engine::Node& where)
    { return BuildSLAstronautPackage(where, effects); };
    parts.noAdsTemplate = [](engine::Node& where) { return BuildNoAdsItem(where); };

    // Over the list, under the header: why a tap bought nothing.
    engine::Node& refusal = Kit::Box(ScreenFrame::Content(menu), "refusalText", {0.05f, 0.9f}, {0.95f, 1.0f});
    Kit::Panel(refusal, "bar", "pill").SetRaycastTarget(false);
    parts.refusalText = &Line(refusal, "_text", {0.03f, 0.0f}, {0.97f, 1.0f}, 28.0f, true, "warning");
    parts.refusalText->SetBestFit(true, 16.0f, 28.0f);
    // The screen switches the strip, the label's parent, with the label.
    refusal.SetActive(false);
    // Comes last, when the pointers and templates are filled in; parts is moved from here on and
    // must not be read again.
    menu.SetParts(std::move(parts));
    return &root;
}

// An offer popup's frame: a package view over its own three content lines, a larger card than the other popups.
template <class TView, class TPopup>
engine::Node* BuildOfferPopup(engine::Node& parent, const char* name, const char* title, const char* glyph,
                              const engine::PrefabRegistry* effects, bool superLegendary)
{
    // The steps depend on each other: the popup component needs the view and its lines, the frame
    // needs the popup, and the content area is reached through the popup. So the body is built
    // under the root first and moved into the content area at the end.
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    root.SetName(name);
    engine::RequireRect(root).SetAnchors({0.04f, 0.3f}, {0.96f, 0.68f});
    engine::Node& body = root.AddChild("_body");
    engine::RequireRect(body).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // The view takes the popup's own content lines.
    std::vector<PackageItem*> lines;
    PackageZone::Parts parts = PackageParts(body, effects, true, superLegendary);
    for (int i = 0; i < 3; ++i)
    {
        // Three lines are made up front and left hidden, in order from left to right, and the
        // popup gets them as a list in that order. They must exist before parts is moved into the
        // view, since they are placed in its container.
        engine::Node* line = BuildPackageItem(*parts.packageItemsContainer, effects);
        line->SetActive(false);
        lines.push_back(line->GetComponent<PackageItem>());
    }
    auto& view = body.AddComponent<TView>(std::move(parts));
    auto& popup = root.AddComponent<TPopup>(&view, lines);
    ScreenFrame::SetUpPopup(popup, title, glyph);
    // Above the frame's panel, under its header, in the content area.
    engine::Node& content = ScreenFrame::Content(popup);
    // Moved without keeping its place on the screen; the anchors and zero offsets set next make it
    // fill the content area whatever rectangle it had under the root.
    body.SetParent(&content, false);
    engine::RequireRect(body).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    engine::RequireRect(body).SetOffsetMin({0.0f, 0.0f});
    engine::RequireRect(body).SetOffsetMax({0.0f, 0.0f});
    engine::Button* close = root.Find("Header/_closeButton")->GetComponent<engine::Button>();
    // Clears what the button already does, so that a tap runs just the popup's own close method.
    // It has to follow SetUpPopup, or listeners bound there would stay and run as well.
    close->OnClick().RemoveAllListeners();
    close->OnClick().AddListener(&popup, &TPopup::ClosePopupWithSound);
    return &root;
}
} // namespace

// The stored builders hold a pointer to the very registry they are stored in, so it must stay at
// the same address for as long as they can be called.
void StoreMenu::Register(engine::PrefabRegistry& prefabs)
{
    const engine::PrefabRegistry* effects = &prefabs;
    prefabs.Register(PrefabName, [effects](engine::Node& parent) { return BuildStore(parent, effects); });
    prefabs.Register(Dravik::UI::Popups::PopupPackageOffer::PrefabName,
                     [effects](engine::Node& parent)
                     {
                         return BuildOfferPopup<PackageZone, Dravik::UI::Popups::PopupPackageOffer>(
                             parent, Dravik::UI::Popups::PopupPackageOffer::PrefabName, "Special offer", "offer",
                             effects, false);
                     });
    prefabs.Register(Dravik::UI::Popups::PopupSLAOffer::PrefabName,
                     [effects](engine::Node& parent)
                     {
                         // View type and flag belong together: true adds the one-time marker and
                         // moves the time left to the lower corner, which is the layout meant for
                         // SLAstronautPackage.
                         return BuildOfferPopup<SLAstronautPackage, Dravik::UI::Popups::PopupSLAOffer>(
                             parent, Dravik::UI::Popups::PopupSLAOffer::PrefabName, "One-time offer", "star", effects,
                             true);
                     });
}

// Registers nothing, so the two offer popups are not available by name through this path alone.
engine::Node* StoreMenu::Build(engine::Node& parent) { return BuildStore(parent, nullptr); }
} // namespace Corvane::UI::Menus
