/*
 * Builds the research tree from the configuration and keeps its looks in step with the research
 * state. LoadTree clears the previous build and inverts the prerequisite lists into _graph;
 * AddNode walks that graph from the roots, creating items and connectors through InstantiateNode
 * and AddEdge, and FitContent centres the result. Afterwards _nodes finds the item of a research
 * and _graph its dependents, so OnResearched and OnLocked touch only the affected items, while
 * OnMenuShowStarted refreshes them all.
 */
#include "ui/screens/research/research_menu.h"

#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/research/i_research_screens.h"
#include "game/research/research_node.h"
#include "game/state/game_state.h"
#include "ui/screens/production/production_ui.h"
#include "ui/screens/research/research_edge.h"
#include "ui/screens/research/research_item.h"
#include "ui/screens/research/research_menu_prefab.h"
#include "ui/screens/research/research_screens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Dravik::UI::Menus
{
namespace
{
using Data::Research::ResearchNode;
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

void ResearchMenu::Register(engine::PrefabRegistry& prefabs) { ResearchMenuPrefab::Register(prefabs); }

engine::Node* ResearchMenu::Build(engine::Node& parent) { return ResearchMenuPrefab::BuildMenu(parent); }

ResearchMenu::ResearchMenu() = default;
ResearchMenu::~ResearchMenu() = default;

void ResearchMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    // The null test keeps a repeated load from replacing the object whose address was registered
    // with the locator.
    if (Manager() != nullptr && _screens == nullptr)
    {
        _screens = std::make_unique<ResearchScreens>(*Manager());
        Services().RegisterInstance<Data::Research::IResearchScreens>(
            static_cast<Data::Research::IResearchScreens*>(_screens.get()));
    }
    if (const auto* config = ProductionUi::Config())
    {
        LoadTree(config->Research());
    }
    if (Events::GameEvents* hubs = ProductionUi::Hubs(); hubs != nullptr && !_subscribed)
    {
        hubs->Research.Researched.Subscribe<&ResearchMenu::OnResearched>(this);
        hubs->Research.Locked.Subscribe<&ResearchMenu::OnLocked>(this);
        _subscribed = true;
    }
}

void ResearchMenu::OnDestroy()
{
    if (Events::GameEvents* hubs = _subscribed ? ProductionUi::Hubs() : nullptr)
    {
        hubs->Research.Researched.Unsubscribe<&ResearchMenu::OnResearched>(this);
        hubs->Research.Locked.Unsubscribe<&ResearchMenu::OnLocked>(this);
    }
    _subscribed = false;
    MenuWithCustomAnimation::OnDestroy();
}

// The looks follow the state also when it changed while no event reached the screen (a loaded save).
void ResearchMenu::OnMenuShowStarted()
{
    for (ResearchItem* item : _items)
    {
        item->SetResearched(Researched(item->Research()));
        item->SetCircle();
    }
}

bool ResearchMenu::Researched(const ResearchData* node) const
{
    const State::GameState* state = ProductionUi::GameState();
    return state != nullptr && node != nullptr && state->Research.Contains(node);
}

void ResearchMenu::LoadTree(const std::vector<ResearchData*>& research)
{
    // Nodes go in reverse order of creation. The containers below are cleared along with them
    // because they hold pointers to these nodes' components.
    for (auto node = _created.rbegin(); node != _created.rend(); ++node)
    {
        (*node)->SetActive(false);
        engine::Destroy(**node);
    }
    _created.clear();
    _graph.clear();
    _nodes.clear();
    _items.clear();
    _edges.clear();
    // The old tree is already gone here, so without content or factories the screen is left empty.
    if (_parts.content == nullptr || !_parts.node || !_parts.edge)
    {
        return;
    }
    std::vector<ResearchData*> roots;
    for (ResearchData* data : research)
    {
        const ResearchNode* node = ResearchNode::Of(data);
        // A disabled node becomes neither a root nor a dependent, so whatever hangs only from it
        // is not drawn either.
        if (node == nullptr || !node->Enabled())
        {
            continue;
        }
        const std::vector<ResearchData*> prerequisites = node->Prerequisite();
        if (prerequisites.empty())
        {
            roots.push_back(data);
        }
        for (ResearchData* prerequisite : prerequisites)
        {
            // Turns the lists round: if C names A and B as prerequisites, C is filed under both,
            // and the walk reaches it from each.
            _graph[prerequisite].push_back(data);
        }
    }
    std::set<const ResearchData*> walked;
    for (ResearchData* root : roots)
    {
        AddNode({0.0f, 0.0f}, root, walked, nullptr);
    }
    if (_parts.centerNode)
    {
        if (engine::Node* center = _parts.centerNode(*_parts.content))
        {
            engine::RequireRect(*center).SetAnchoredPosition({0.0f, 0.0f});
            _created.push_back(center);
        }
    }
    // The canvas spans every node: its centre moves to the middle of the tree.
    glm::vec2 low{0.0f, 0.0f};
    // Both bounds start at the centre mark's (0, 0), so the mark is covered even when the nodes
    // all lie to one side.
    glm::vec2 high{0.0f, 0.0f};
    for (ResearchItem* item : _items)
    {
        low = glm::min(low, item->Position());
        high = glm::max(high, item->Position());
    }
    // With nodes between (-150, 0) and (300, 450), the extent is (450, 450) plus two margins and
    // one node width per axis, and the centre passed on is (75, 225).
    _extent = high - low + glm::vec2(2.0f * Margin + _parts.nodeWidth);
    FitContent((low + high) * 0.5f);
}

void ResearchMenu::FitContent(glm::vec2 center)
{
    for (engine::Node* node : _created)
    {
        engine::RectTransform& rect = engine::RequireRect(*node);
        // This moves the centre mark from (0, 0) to -center; placing the content at +center below
        // cancels the shift for the opening view.
        rect.SetAnchoredPosition(rect.AnchoredPosition() - center);
    }
    engine::RectTransform& content = engine::RequireRect(*_parts.content);
    content.SetSizeDelta(_extent);
    // Opening on the centre mark, where the roots hang.
    content.SetAnchoredPosition(center);
}

void ResearchMenu::AddNode(glm::vec2 rootPosition, ResearchData* node, std::set<const ResearchData*>& walked,
                           ResearchData* prerequisite)
{
    // The connector is made before the walked test, so a node with two prerequisites gets one from
    // each while its dependents are walked once. The test also ends the recursion if the
    // prerequisites form a cycle.
    const glm::vec2 position = InstantiateNode(node, rootPosition, prerequisite);
    if (!walked.insert(node).second)
    {
        return;
    }
    auto dependents = _graph.find(node);
    if (dependents == _graph.end())
    {
        return;
    }
    for (ResearchData* dependent : dependents->second)
    {
        AddNode(position, dependent, walked, node);
    }
}

glm::vec2 ResearchMenu::InstantiateNode(ResearchData* node, glm::vec2 rootPosition, ResearchData* prerequisite)
{
    // Only the first visit creates and places the item, relative to the prerequisite that reached
    // it first; later visits keep its position and just add a connector.
    ResearchItem* item = ItemOf(node);
    if (item == nullptr)
    {
        engine::Node* created = _parts.node(*_parts.content);
        item = created != nullptr ? created->GetComponent<ResearchItem>() : nullptr;
        if (item == nullptr)
        {
            // Without an item the walk still goes on, placing the dependents as if they hung from
            // this node's own prerequisite.
            return rootPosition;
        }
        _created.push_back(created);
        item->Inititialize(node, rootPosition);
        item->SetResearched(Researched(node));
        _nodes[node] = item;
        _items.push_back(item);
    }
    ResearchEdge* edge = AddEdge(rootPosition, item->Position(), prerequisite);
    item->SetConnectingEdge(edge);
    item->SetCircle();
    return item->Position();
}

ResearchEdge* ResearchMenu::AddEdge(glm::vec2 from, glm::vec2 to, ResearchData* prerequisite)
{
    engine::Node* node = _parts.edge(*_parts.content);
    auto* edge = node != nullptr ? node->GetComponent<ResearchEdge>() : nullptr;
    if (edge == nullptr)
    {
        return nullptr;
    }
    _created.push_back(node);
    // Behind every node.
    node->SetAsFirstSibling();
    const glm::vec2 d = from - to;
    engine::RectTransform& rect = engine::RequireRect(*node);
    // The bar sits on the midpoint and is one node width shorter than the distance, half of it at
    // each end: nodes 150 apart with a width of 100 get a bar of 50.
    rect.SetAnchoredPosition((from + to) * 0.5f);
    // Close nodes get no bar rather than a negative one.
    rect.SetSizeDelta({std::max(0.0f, std::sqrt(d.x * d.x + d.y * d.y) - _parts.nodeWidth), EdgeThickness});
    rect.SetPivot({0.5f, 0.5f});
    // The factor turns radians into degrees: from (0, 0) to (0, 150), d is (0, -150) and the angle
    // is -90.
    rect.SetZRotation(std::atan2(d.y, d.x) * 57.29578f);
    edge->SetPrerequisite(prerequisite);
    SetCorrectEdgeSprite(*edge);
    _edges.push_back(edge);
    return edge;
}

void ResearchMenu::SetCorrectEdgeSprite(ResearchEdge& edge)
{
    edge.SetDotSize(_parts.nodeWidth / 5.5f);
    if (edge.Prerequisite() == nullptr || Researched(edge.Prerequisite()))
    {
        edge.SetOnImage();
    }
    else
    {
        edge.SetOffImage();
    }
}

ResearchItem* ResearchMenu::ItemOf(const ResearchData* research) const
{
    auto it = _nodes.find(research);
    return it != _nodes.end() ? it->second : nullptr;
}

void ResearchMenu::OnResearched(ResearchData* research)
{
    // A research without an item in the tree is skipped, but its dependents are still refreshed
    // below.
    if (ResearchItem* item = ItemOf(research))
    {
        item->SetResearched(true);
    }
    auto dependents = _graph.find(research);
    if (dependents == _graph.end())
    {
        return;
    }
    // SetCircle reads the research state again, so the state must already contain this research
    // when the event arrives.
    for (ResearchData* dependent : dependents->second)
    {
        if (ResearchItem* item = ItemOf(dependent))
        {
            item->SetCircle();
        }
    }
}

void ResearchMenu::OnLocked(ResearchData* research)
{
    if (ResearchItem* item = ItemOf(research))
    {
        item->SetResearched(false);
    }
    auto dependents = _graph.find(research);
    if (dependents == _graph.end())
    {
        return;
    }
    // Another prerequisite may still be researched: the ring and connectors look at the state again.
    for (ResearchData* dependent : dependents->second)
    {
        if (ResearchItem* item = ItemOf(dependent))
        {
            item->SetCircle();
        }
    }
}
} // namespace Dravik::UI::Menus
