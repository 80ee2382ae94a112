/*
 * Builds the node trees of the research screen and its two popups, and wires their clicks.
 * BuildMenu lays out a clipped viewport with a canvas inside it, then hands ResearchMenu that
 * canvas and the node, edge and centre builders, so the tree itself is made later by the menu. A
 * tap on a node goes through its ResearchItem to a callback that fills the research popup and
 * shows it. The popup builders add the popup component first, then the widgets, and connect the
 * buttons to its methods.
 */
#include "ui/screens/research/research_menu_prefab.h"

#include "engine/assets/prefab_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/horizontal_or_vertical_layout_group.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_menu_prefab.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/research/planetary_popup.h"
#include "ui/screens/research/research_edge.h"
#include "ui/screens/research/research_item.h"
#include "ui/screens/research/research_menu.h"
#include "ui/screens/research/research_popup.h"
#include "ui/screens/research/zoom_scroll_rect.h"
#include "ui/shell/screen_frame.h"
#include "ui/theme/theme.h"
#include "ui/theme/ui_kit.h"

namespace Dravik::UI::Menus
{
namespace
{
using Kit::Box;
// One number drives the node's square, its corner radii and the width given to the menu, so a
// change here keeps the discs round and the menu informed.
constexpr float NodeSize = 110.0f;

// The colour is a theme key, not a literal colour. These labels only display text, so they are
// kept out of pointer hits and leave them to the graphics below.
engine::Label& Words(engine::Node& parent, const char* name, glm::vec2 min, glm::vec2 max, float size, bool bold,
                     std::string_view color = "text")
{
    engine::Label& label = Kit::Text(parent, name, min, max, size, bold);
    label.SetColor(Theme::Default().Color(color));
    label.SetRaycastTarget(false);
    return label;
}

engine::Node& Centered(engine::Node& parent, const char* name, glm::vec2 size)
{
    return Kit::Fixed(parent, name, {0.5f, 0.5f}, size);
}
} // namespace

void ResearchMenuPrefab::Register(engine::PrefabRegistry& prefabs)
{
    prefabs.Register(ResearchMenu::PrefabName, &BuildMenu);
    prefabs.Register("ResearchPopup", &BuildResearchPopup);
    prefabs.Register("PlanetaryPopup", &BuildPlanetaryPopup);
}

// A node is a stack drawn in creation order: outer disc, inner disc, researched disc, glyph. The
// outer radius is 110 / 2 = 55; the inner discs are inset by 8 on each side, so they are 110 - 16
// = 94 across and need a radius of 55 - 8 = 47 to stay round.
engine::Node* ResearchMenuPrefab::BuildNode(engine::Node& content)
{
    engine::Node& node = Centered(content, "ResearchItem", {NodeSize, NodeSize});
    ResearchItem::Parts parts;
    parts.circleImage = &Kit::Panel(node, "text", "");
    parts.circleImage->SetCornerRadius(NodeSize * 0.5f);
    engine::Node& inner = Box(node, "Inner", {0.0f, 0.0f}, {1.0f, 1.0f}, 8.0f);
    Kit::Panel(inner, "card", "").SetCornerRadius(NodeSize * 0.5f - 8.0f);
    // Has the same inset as the inner disc, so when switched on it covers that disc exactly and
    // leaves the outer ring visible. It starts off, as for a node not yet researched.
    engine::Node& filler = Box(node, "_researchedFiller", {0.0f, 0.0f}, {1.0f, 1.0f}, 8.0f);
    Kit::Panel(filler, "completed", "").SetCornerRadius(NodeSize * 0.5f - 8.0f);
    filler.SetActive(false);
    parts.researchedFiller = &filler;
    parts.image = &Words(node, "_image", {0.0f, 0.0f}, {1.0f, 1.0f}, 52.0f, false);
    parts.widthHelper = &node;
    // The builder receives only the canvas, so the callback keeps the node and looks for the menu
    // among its parents at the moment of the click.
    engine::Node* where = &node;
    parts.onResearchInfo = [where](ResearchItem& item)
    {
        auto* menu = where->GetComponentInParent<ResearchMenu>(true);
        Halbrook::UI::MenuManager* manager = menu != nullptr ? menu->Manager() : nullptr;
        // GetMenu below is reached only once the popup is known to be loaded; until then a tap
        // does nothing and makes no sound.
        if (manager == nullptr || !manager->Loader().IsMenuLoaded(typeid(Popups::ResearchPopup)))
        {
            return;
        }
        auto& popup = manager->GetMenu<Popups::ResearchPopup>();
        const auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
        // The popup must be filled before it is shown, because its show handler writes the
        // requirement line for the node it holds at that time. Without a game state the node is
        // presented as not researched.
        popup.Initialize(item.Research(), state != nullptr && state->Research.Contains(item.Research()));
        manager->ShowMenu(popup, true);
        ProductionUi::Play(UISoundType::GeneralButton);
    };
    // The parts must be complete before this move. The click listener then captures the component
    // by reference, which holds because both sit on the same node.
    auto& item = node.AddComponent<ResearchItem>(std::move(parts));
    Kit::Press(node).OnClick().AddListener([&item] { item.OnResearchInfo(); });
    return &node;
}

// The thickness comes from the menu's constant, so template and menu agree on it. Neither the line
// nor its dot takes pointer hits, so a connector never blocks a tap or a drag. The off colour is
// the theme entry both images are built with, so a new edge already looks switched off.
engine::Node* ResearchMenuPrefab::BuildEdge(engine::Node& content)
{
    engine::Node& edge = Centered(content, "ResearchEdge", {100.0f, ResearchMenu::EdgeThickness});
    ResearchEdge::Parts parts;
    parts.edgeImage = &Kit::Panel(edge, "panelEdge", "");
    parts.edgeImage->SetRaycastTarget(false);
    engine::Node& dot = Centered(edge, "_dotImage", {20.0f, 20.0f});
    parts.dotImage = &Kit::Panel(dot, "panelEdge", "small");
    parts.dotImage->SetRaycastTarget(false);
    parts.offColor = Theme::Default().Color("panelEdge");
    parts.onColor = engine::Color(0.0f, 1.0f, 0xDD / 255.0f, 1.0f);
    edge.AddComponent<ResearchEdge>(parts);
    return &edge;
}

// The radius of 75 is half of the 150 side, which makes the panel a disc; change both together.
engine::Node* ResearchMenuPrefab::BuildCenter(engine::Node& content)
{
    engine::Node& center = Centered(content, "_centerNode", {150.0f, 150.0f});
    Kit::Panel(center, "bar", "").SetCornerRadius(75.0f);
    Words(center, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, 70.0f, false, "accent")
        .SetText(Theme::Default().Glyph("research"));
    return &center;
}

engine::Node* ResearchMenuPrefab::BuildMenu(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::MainRoot(parent);
    auto& menu = root.AddComponent<ResearchMenu>();
    ScreenFrame::SetUpMainScreen(menu, "Research", "research");
    engine::Node& area = ScreenFrame::Content(menu);
    engine::Node& viewport = Box(area, "Viewport", {0.0f, 0.0f}, {1.0f, 1.0f});
    viewport.AddComponent<engine::RectMask2D>();
    // Fully transparent, but still a graphic: it gives the pointer something to hit in the gaps
    // between nodes, so a drag or pinch can start there.
    viewport.AddComponent<engine::UiImage>().SetColor(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    engine::Node& content = Centered(viewport, "_content", {2200.0f, 1700.0f});
    auto& scroll = viewport.AddComponent<ZoomScrollRect>();
    // Set before the content, so this call only stores the limits; once there is content, the same
    // call also rescales it.
    scroll.SetZoomLimits(ResearchMenu::MinZoom, ResearchMenu::MaxZoom);
    scroll.SetContent(&engine::RequireRect(content));
    scroll.SetHorizontal(true);
    scroll.SetVertical(true);
    // Clamped stops the canvas at its edges with no elastic overshoot.
    scroll.SetMovement(engine::ScrollRect::MovementType::Clamped);
    // The menu builds its tree from these parts when it loads, so they have to be handed over
    // here, before the root is returned.
    ResearchMenu::Parts parts;
    parts.content = &content;
    parts.node = &ResearchMenuPrefab::BuildNode;
    parts.edge = &ResearchMenuPrefab::BuildEdge;
    parts.centerNode = &ResearchMenuPrefab::BuildCenter;
    parts.nodeWidth = NodeSize;
    menu.SetParts(std::move(parts));
    return &root;
}

// The popup spans 6% to 94% of its parent's width and 25% to 72% of its height. Everything inside
// is placed in fractions of the content area, from the picture row at the top down to the button
// at the bottom.
engine::Node* ResearchMenuPrefab::BuildResearchPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    engine::RequireRect(root).SetAnchors({0.06f, 0.25f}, {0.94f, 0.72f});
    auto& popup = root.AddComponent<Popups::ResearchPopup>();
    ScreenFrame::SetUpPopup(popup, "", "research");
    engine::Node& content = ScreenFrame::Content(popup);
    Popups::ResearchPopup::Parts parts;
    // The title label belongs to the header that SetUpPopup creates, so this path can be followed
    // only after that call.
    parts.title = root.Find("Header/_titleText")->GetComponent<engine::Label>();
    parts.image = &Words(content, "_image", {0.0f, 0.72f}, {0.22f, 1.0f}, 90.0f, false, "science");
    parts.description = &Words(content, "_description", {0.24f, 0.72f}, {1.0f, 1.0f}, 30.0f, false, "textSecondary");
    parts.description->SetWrap(true);
    parts.description->SetAlignment(engine::HorizontalAlignment::Left, engine::VerticalAlignment::Middle);
    engine::Node& costs = Box(content, "_costContainer", {0.1f, 0.3f}, {0.9f, 0.7f});
    // Rows are stretched to the container's width but keep their own height, since control and
    // expansion are on for width only; they stack 6 units apart.
    auto& layout = costs.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(6.0f);
    layout.SetChildControlSize(true, false);
    layout.SetChildForceExpand(true, false);
    parts.costContainer = &costs;
    parts.costTemplate = [](engine::Node& container)
    { return ProductionMenuPrefab::BuildIngredientRow(container, true, 70.0f); };
    parts.requirementDescription =
        &Words(content, "_requirementDescription", {0.0f, 0.22f}, {1.0f, 0.3f}, 30.0f, true, "warning");
    parts.requirementDescription->GetNode().SetActive(false);
    engine::Node& button = Box(content, "_researchButton", {0.25f, 0.02f}, {0.75f, 0.2f});
    Kit::Panel(button, "science", "button");
    ScreenTexts::Fixed(Words(button, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 38.0f, true), "RESEARCH");
    parts.researchButton = &button;
    // Occupies the same rectangle as the research button. Initialize switches on one and switches
    // off the other, so the two are not seen together.
    engine::Node& done = Box(content, "_researchedButton", {0.25f, 0.02f}, {0.75f, 0.2f});
    Kit::Panel(done, "completed", "button");
    Words(done, "Glyph", {0.0f, 0.0f}, {1.0f, 1.0f}, 44.0f, false).SetText(Theme::Default().Glyph("check"));
    done.SetActive(false);
    parts.researchedButton = &done;
    popup.SetParts(std::move(parts));
    Kit::Press(button).OnClick().AddListener([&popup] { popup.Research(); });
    return &root;
}

// The question is fixed text; the node to travel with is set on the popup by ResearchScreens
// before it is shown. The buttons cover 5% to 47% and 53% to 95% of the width, leaving a 6% gap.
// Their listeners hold the popup by reference, and it lives on the root above them.
engine::Node* ResearchMenuPrefab::BuildPlanetaryPopup(engine::Node& parent)
{
    engine::Node& root = ScreenFrame::PopupRoot(parent);
    auto& popup = root.AddComponent<Popups::PlanetaryPopup>();
    ScreenFrame::SetUpPopup(popup, "Planet Jump", "research");
    engine::Node& content = ScreenFrame::Content(popup);
    engine::Label& line = Words(content, "Question", {0.0f, 0.4f}, {1.0f, 1.0f}, 34.0f, false);
    line.SetWrap(true);
    ScreenTexts::Fixed(line, "Travel to the next planet?");
    engine::Node& yes = Box(content, "_yesButton", {0.05f, 0.05f}, {0.47f, 0.35f});
    Kit::Panel(yes, "cashButton", "button");
    ScreenTexts::Fixed(Words(yes, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 40.0f, true), "Yes");
    engine::Node& no = Box(content, "_noButton", {0.53f, 0.05f}, {0.95f, 0.35f});
    Kit::Panel(no, "warning", "button");
    ScreenTexts::Fixed(Words(no, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, 40.0f, true), "No");
    Kit::Press(yes).OnClick().AddListener([&popup] { popup.ButtonYes(); });
    Kit::Press(no).OnClick().AddListener([&popup] { popup.ButtonNo(); });
    return &root;
}
} // namespace Dravik::UI::Menus
