// Builders of the astronaut collection, its cards, the details popup and the deposit picker. Every widget node is
// named after its field, so tests find it by path.
#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/astronauts/astronaut_card.h"
#include "ui/screens/astronauts/astronaut_details_popup.h"
#include "ui/screens/astronauts/astronaut_look.h"
#include "ui/screens/astronauts/astronaut_menu.h"
#include "ui/screens/astronauts/astronaut_select_card.h"
#include "ui/screens/astronauts/astronaut_select_popup.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

#include <functional>

namespace Corvane::UI::Menus
{
namespace
{
namespace Kit = Dravik::UI::Kit;
namespace Look = Dravik::UI::AstronautLook;
using Dravik::UI::Theme;
using Dravik::UI::MenuElements::AstronautSelectCard;
using Dravik::UI::Menus::ScreenFrame;
using Dravik::UI::Popups::AstronautDetailsPopup;
using Dravik::UI::Popups::AstronautSelectPopup;

// Used both as the card's own size and as the grids' cell size. Five columns with gaps of 10 come
// to 5 * 190 + 4 * 10 = 990 units across. The height of 200 and the gap of 10 are repeated as the
// defaults of cardHeight and spacing in AstronautMenu::Parts, which Build leaves as they are, so a
// change here has to be made there too.
constexpr glm::vec2 CardSize{190.0f, 200.0f};

// For captions whose key is also their wording, so the one string goes into both of Bind's last
// arguments. Where the two differ, as in the found heading, the builder calls Bind itself.
engine::Label& Word(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, const char* key,
                    bool bold = false)
{
    engine::Label& label = Kit::Text(parent, name, min, max, size, bold);
    Dravik::UI::ScreenTexts::Bind(label, Look::Table, key, key);
    return label;
}

// Leaves the text empty for the caller or the owning component to set. With raycasts off, a press
// on the glyph goes to the button or panel behind it instead of stopping at the label.
engine::Label& Glyph(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size)
{
    engine::Label& label = Kit::Text(parent, name, min, max, size);
    label.SetRaycastTarget(false);
    return label;
}

// A bar frame with its filled image named `fill`.
engine::UiImage& Bar(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max)
{
    engine::Node& frame = Kit::Box(parent, name, min, max);
    Kit::Panel(frame, "progressBack", "small");
    engine::UiImage& fill = Kit::Panel(Kit::Box(frame, "_progressBarImage", {0, 0}, {1, 1}), "science", "small");
    // The fill spans the whole frame and stays that size. Progress is shown through the fill
    // amount, from 0 for empty to 1 for full, which is why the fill is returned and not the frame.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillAmount(0.0f);
    return fill;
}

// Lays three icons side by side from min.x, each one width across. On the card, 0.04 with a width
// of 0.14 puts them at 0.04, 0.18 and 0.32, so the row ends at 0.46, exactly where strengthText
// begins. The array index follows the order of names, so code that picks an icon by index depends
// on that order.
std::array<engine::Label*, 3> TraitIcons(engine::Node& parent, glm::vec2 min, float width, float height, float size)
{
    std::array<engine::Label*, 3> icons{};
    const char* names[] = {"MiningRate", "ShipSpeed", "CargoSize"};
    for (int i = 0; i < 3; ++i)
    {
        const float x = min.x + width * static_cast<float>(i);
        icons[static_cast<std::size_t>(i)] = &Glyph(parent, names[i], {x, min.y}, {x + width, min.y + height}, size);
        // The icons start hidden, so a card shows no trait until its component turns one on.
        icons[static_cast<std::size_t>(i)]->GetNode().SetActive(false);
    }
    return icons;
}

// Serves as the card template of both menu grids and as the card embedded in the picker's cards.
// The children are anchored by fractions of the card, so the same layout holds whether a grid
// sizes the node or it is stretched into a slot.
engine::Node* BuildCard(engine::Node& parent)
{
    engine::Node& card = parent.AddChild("AstronautCard");
    engine::RequireRect(card).SetSizeDelta(CardSize);
    Dravik::UI::MenuElements::AstronautCard::Parts parts;
    engine::UiImage& tile = Kit::Panel(card, "card", "small");
    parts.button = &Kit::Press(card);
    // Panel and button sit on the same node, so the whole tile is the press area and also the
    // button's graphic.
    parts.button->SetTargetGraphic(&tile);
    parts.backgroundImage = &Glyph(card, "backgroundImage", {0.1f, 0.32f}, {0.9f, 0.86f}, 84.0f);
    parts.levelText = &Kit::Text(card, "levelText", {0.05f, 0.84f}, {0.62f, 0.99f}, 22.0f, true);
    parts.levelText->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    engine::Node& badge = Kit::Box(card, "depositBadge", {0.64f, 0.85f}, {0.97f, 0.98f});
    Kit::Panel(badge, "relics", "small");
    parts.depositNumberText = &Kit::Text(badge, "depositNumberText", {0, 0}, {1, 1}, 20.0f, true);
    // The parts hold only the number label, not the badge. Code that shows or hides the badge has
    // to reach it as the label's parent, so the label must stay its direct child.
    badge.SetActive(false);
    engine::Node& indicator = Kit::Box(card, "levelUpIndicator", {0.74f, 0.56f}, {0.98f, 0.8f});
    // The next line finds this label again by the name "Arrow", so the two strings must stay the
    // same.
    Glyph(indicator, "Arrow", {0, 0}, {1, 1}, 32.0f).SetText(Theme::Utf8(U'\uF062'));
    indicator.FindChild("Arrow")->GetComponent<engine::Label>()->SetColor(Theme::Default().Color("cash"));
    indicator.SetActive(false);
    parts.traitIcons = TraitIcons(card, {0.04f, 0.16f}, 0.14f, 0.15f, 22.0f);
    parts.strengthText = &Kit::Text(card, "strengthText", {0.46f, 0.16f}, {0.96f, 0.31f}, 22.0f, true);
    parts.strengthText->SetAlignment(engine::HorizontalAlignment::Right, engine::VerticalAlignment::Middle);
    parts.progressBarImage = &Bar(card, "progressBar", {0.05f, 0.03f}, {0.95f, 0.14f});
    // Takes the same rectangle as the bar and is added after it, so that the figures lie over the
    // fill.
    parts.progressText = &Kit::Text(card, "progressText", {0.05f, 0.03f}, {0.95f, 0.14f}, 18.0f, true);
    parts.levelUpIndicator = &indicator;
    // The parts go in through the constructor, so every pointer has to be filled before this line.
    // The popups differ: they are added first and get their parts through SetParts.
    card.AddComponent<Dravik::UI::MenuElements::AstronautCard>(parts);
    return &card;
}

// The frame's close button runs the popup's own close instead of the frame's plain hide.
void CloseWith(Halbrook::UI::Menu& popup, std::function<void()> close)
{
    // The header must already exist, so this runs after ScreenFrame::SetUpPopup. Neither the node
    // nor the button is checked for null.
    engine::Button* button = popup.GetNode().Find("Header/_closeButton")->GetComponent<engine::Button>();
    // Without this the frame's own hide would stay attached and run as well, and the popup would
    // be hidden outside its ClosePopup.
    button->OnClick().RemoveAllListeners();
    button->OnClick().AddListener(std::move(close));
}

// The column count is fixed and the rows follow from the number of cards: seven cards in five
// columns take two rows. The grid gets no size or position here, since the menu receives it as a
// part and places it.
engine::Node& Grid(engine::Node& parent, const char* name)
{
    engine::Node& grid = parent.AddChild(name);
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize(CardSize);
    layout.SetSpacing({10.0f, 10.0f});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, AstronautMenu::Columns);
    return grid;
}

engine::Node* BuildDetailsPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    root.SetName(AstronautDetailsPopup::PrefabName);
    engine::RequireRect(root).SetAnchors({0.06f, 0.22f}, {0.94f, 0.72f});
    AstronautDetailsPopup::Parts parts;
    // The component comes before its parts because SetUpPopup and Content need the popup to build
    // the frame that the widgets go into.
    auto& popup = root.AddComponent<AstronautDetailsPopup>();
    ScreenFrame::SetUpPopup(popup, "", "astronauts");
    // The lambda keeps a reference to the popup. That holds because the button lives under the
    // popup's own node and is destroyed with it.
    CloseWith(popup, [&popup] { popup.ClosePopup(); });
    engine::Node& content = ScreenFrame::Content(popup);
    engine::Node& portrait = Kit::Box(content, "Portrait", {0.0f, 0.32f}, {0.36f, 1.0f});
    Kit::Panel(portrait, "card", "small");
    parts.backgroundImage = &Glyph(portrait, "backgroundImage", {0, 0.1f}, {1, 1}, 200.0f);
    engine::Node& badge = Kit::Box(portrait, "depositBadge", {0.6f, 0.86f}, {0.98f, 0.99f});
    Kit::Panel(badge, "relics", "small");
    parts.depositNumberText = &Kit::Text(badge, "depositNumberText", {0, 0}, {1, 1}, 26.0f, true);
    badge.SetActive(false);
    parts.astronautName = &Kit::Text(content, "astronautName", {0.4f, 0.86f}, {1.0f, 1.0f}, 44.0f, true);
    parts.astronautRarity = &Kit::Text(content, "astronautRarity", {0.4f, 0.76f}, {1.0f, 0.86f}, 30.0f, true);
    parts.levelText = &Kit::Text(content, "levelText", {0.4f, 0.66f}, {1.0f, 0.76f}, 30.0f);
    for (engine::Label* label : {parts.astronautName, parts.astronautRarity, parts.levelText})
    {
        label->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    }
    parts.traitIcons = TraitIcons(content, {0.4f, 0.54f}, 0.12f, 0.11f, 40.0f);
    Word(content, "NowHead", {0.4f, 0.44f}, {0.7f, 0.52f}, 24.0f, "Now")
        .SetColor(Theme::Default().Color("textSecondary"));
    Word(content, "NextHead", {0.7f, 0.44f}, {1.0f, 0.52f}, 24.0f, "Next")
        .SetColor(Theme::Default().Color("textSecondary"));
    // The two values use the same horizontal ranges as their headings, 0.4 to 0.7 and 0.7 to 1.0,
    // so each stands directly under its own. Move a heading and its value together.
    parts.currentTraitStrength = &Kit::Text(content, "currentTraitStrength", {0.4f, 0.32f}, {0.7f, 0.44f}, 44.0f, true);
    parts.nextTraitStrength = &Kit::Text(content, "nextTraitStrength", {0.7f, 0.32f}, {1.0f, 0.44f}, 44.0f, true);
    parts.nextTraitStrength->SetColor(Theme::Default().Color("cash"));
    parts.progressBarImage = &Bar(content, "progressBar", {0.0f, 0.12f}, {1.0f, 0.24f});
    parts.progressText = &Kit::Text(content, "progressText", {0.0f, 0.12f}, {1.0f, 0.24f}, 28.0f, true);
    // This box reaches from 0 to 0.26 and so covers the band of the progress bar, 0.12 to 0.24. It
    // starts hidden, which leaves the bar in view until the button is turned on.
    engine::Node& promote = Kit::Box(content, "promoteBtn", {0.2f, 0.0f}, {0.8f, 0.26f});
    engine::UiImage& panel = Kit::Panel(promote, "science", "button");
    parts.promoteBtn = &Kit::Press(promote);
    parts.promoteBtn->SetTargetGraphic(&panel);
    Word(promote, "Label", {0.05f, 0.5f}, {0.95f, 1.0f}, 28.0f, "Promote", true);
    Kit::Icon(promote, "ScienceGlyph", {0.2f, 0.0f}, {0.4f, 0.55f}, "science", "text", "small").SetRaycastTarget(false);
    parts.promoteBtnCost = &Kit::Text(promote, "promoteBtnCost", {0.4f, 0.0f}, {0.8f, 0.55f}, 30.0f, true);
    promote.SetActive(false);
    // Parts is a local filled step by step above, so it is handed over only once the last widget
    // exists.
    popup.SetParts(parts);
    return &root;
}

// The slot is 0.41 of 460 units wide, about 189, and the full 200 high, so the embedded card keeps
// nearly the 190 by 200 shape it has in the collection.
engine::Node* BuildSelectCard(engine::Node& parent)
{
    engine::Node& card = parent.AddChild("AstronautSelectCard");
    engine::RequireRect(card).SetSizeDelta({460.0f, 200.0f});
    AstronautSelectCard::Parts parts;
    parts.deployedAstronautBG = &Kit::Panel(card, "card", "small");
    engine::Node& slot = Kit::Box(card, "astronautCardSlot", {0.02f, 0.0f}, {0.43f, 1.0f});
    engine::Node* embedded = BuildCard(slot);
    // Replaces the fixed size from BuildCard, so the card follows its slot.
    engine::RequireRect(*embedded).Stretch();
    parts.astronautCard = embedded->GetComponent<Dravik::UI::MenuElements::AstronautCard>();
    parts.nameText = &Kit::Text(card, "nameText", {0.47f, 0.64f}, {0.98f, 0.96f}, 32.0f, true);
    parts.strengthText = &Kit::Text(card, "strengthText", {0.47f, 0.38f}, {0.98f, 0.64f}, 30.0f, true);
    for (engine::Label* label : {parts.nameText, parts.strengthText})
    {
        label->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    }
    engine::Node& button = Kit::Box(card, "button", {0.47f, 0.06f}, {0.98f, 0.36f});
    engine::UiImage& panel = Kit::Panel(button, "cashButton", "button");
    parts.button = &Kit::Press(button);
    parts.button->SetTargetGraphic(&panel);
    parts.buttonText = &Word(button, "buttonText", {0, 0}, {1, 1}, 28.0f, "Choose", true);
    card.AddComponent<AstronautSelectCard>(parts);
    return &card;
}

engine::Node* BuildSelectPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    root.SetName(AstronautSelectPopup::PrefabName);
    // Below the HUD's mission bar, which stands in front of the popups.
    engine::RequireRect(root).SetAnchors({0.03f, 0.08f}, {0.97f, 0.71f});
    auto& popup = root.AddComponent<AstronautSelectPopup>();
    ScreenFrame::SetUpPopup(popup, "", "astronauts");
    // The title label is made by SetUpPopup, so it can be bound only after that call.
    Dravik::UI::ScreenTexts::Bind(*root.Find("Header/_titleText")->GetComponent<engine::Label>(), Look::Table,
                                  "Choose an astronaut", "Choose an astronaut");
    CloseWith(popup, [&popup] { popup.ClosePopup(); });
    engine::Node& content = ScreenFrame::Content(popup);
    AstronautSelectPopup::Parts parts;
    engine::Node& deployed = Kit::Box(content, "deployedZone", {0.0f, 0.8f}, {1.0f, 1.0f});
    parts.deployedZone = &deployed;
    engine::Node& viewport = Kit::Box(content, "Viewport", {0.0f, 0.0f}, {1.0f, 0.78f});
    viewport.AddComponent<engine::RectMask2D>();
    engine::Node& zone = viewport.AddChild("chooseZone");
    engine::RectTransform& rect = engine::RequireRect(zone);
    // Anchored and pivoted at the top edge, the zone extends downward from the top of the
    // viewport, so the first row is the one seen before any scrolling.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // With the anchors stretched sideways, a width of 0 means exactly as wide as the viewport. The
    // height is fixed: ten cards in two columns need 5 * 200 + 4 * 12 = 1048 units, and six rows
    // need 1260, while a seventh row would need 1472.
    rect.SetSizeDelta({0.0f, 1400.0f});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&rect);
    scroll.SetHorizontal(false);
    scroll.SetMovement(engine::ScrollRect::MovementType::Clamped);
    auto& grid = zone.AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({460.0f, 200.0f});
    grid.SetSpacing({12.0f, 12.0f});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
    parts.chooseZone = &zone;
    // One template serves both zones and tells them apart by node name, so "deployedZone" must
    // match the name given to the box above. In chooseZone the grid sets the card's size and
    // place.
    parts.astronautSelectCardTemplate = [](engine::Node& where)
    {
        engine::Node* card = BuildSelectCard(where);
        if (where.Name() == "deployedZone")
        {
            // The deployed zone has no layout group, so the card is anchored to its left half. The
            // zero offsets make it fill that half exactly, in place of the 460 by 200 set by
            // BuildSelectCard.
            engine::RequireRect(*card).SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
            engine::RequireRect(*card).SetOffsetMin({0.0f, 0.0f});
            engine::RequireRect(*card).SetOffsetMax({0.0f, 0.0f});
        }
        return card;
    };
    popup.SetParts(std::move(parts));
    return &root;
}
} // namespace

// Only whole screens are registered by name. The two card builders stay private to this file and
// reach their owners as templates inside Parts.
void AstronautMenu::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register(PrefabName, &Build);
    prefabs.Register(AstronautDetailsPopup::PrefabName, &BuildDetailsPopup);
    prefabs.Register(AstronautSelectPopup::PrefabName, &BuildSelectPopup);
}

engine::Node* AstronautMenu::Build(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    root.SetName(PrefabName);
    auto& menu = root.AddComponent<AstronautMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Astronauts", "astronauts");
    Dravik::UI::ScreenTexts::Fixed(*root.Find("Header/_titleText")->GetComponent<engine::Label>(), "Astronauts");
    engine::Node& viewport = Kit::Box(ScreenFrame::Content(menu), "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
    viewport.AddComponent<engine::RectMask2D>();
    engine::Node& content = viewport.AddChild("content");
    engine::RectTransform& rect = engine::RequireRect(content);
    // Pinned to the top edge so that the content grows downward. Its height is not set here,
    // because it depends on how many cards the menu puts into the two grids.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&rect);
    scroll.SetHorizontal(false);
    scroll.SetMovement(engine::ScrollRect::MovementType::Clamped);
    Parts parts;
    parts.content = &content;
    engine::Node& found = content.AddChild("foundAstronautsLabel");
    engine::Label& foundText = Kit::Text(found, "Text", {0, 0}, {1, 1}, 30.0f, true);
    foundText.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    // The localized label is kept, and not just its text, because the line has two placeholders
    // that need values later. With 3 and 10 it reads "Found 3/10".
    parts.foundAstronautsLocalizedText =
        &Dravik::UI::ScreenTexts::Bind(foundText, Look::Table, "Found {0}/{1}", "Found");
    parts.foundAstronautsLabel = &found;
    parts.foundAstronautsParent = &Grid(content, "foundAstronautsParent");
    engine::Node& missing = content.AddChild("notFoundAstronautsLabel");
    engine::Label& missingText = Word(missing, "Text", {0, 0}, {1, 1}, 30.0f, "Still to find", true);
    missingText.SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    missingText.SetColor(Theme::Default().Color("textSecondary"));
    parts.notFoundAstronautsLabel = &missing;
    parts.notFoundAstronautsParent = &Grid(content, "notFoundAstronautsParent");
    // The menu gets the builder itself and no finished cards, so it can make as many as it needs
    // under either grid.
    parts.astronautCardTemplate = &BuildCard;
    menu.SetParts(std::move(parts));
    return &root;
}
} // namespace Corvane::UI::Menus
