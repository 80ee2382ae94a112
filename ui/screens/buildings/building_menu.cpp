/*
 * Shows at most one card per research class on the buildings screen. LoadResearches turns the
 * config into a graph from prerequisite to dependents, walks it from the roots and makes cards for
 * nodes not yet researched; a node whose class already has a card waits in sameTypeResearches.
 * OnResearched replaces a finished card with what follows it, and planetary travel rebuilds
 * everything. _nodes, _types and _sortedBuildingItems describe the same cards and have to change
 * together.
 */
#include "ui/screens/buildings/building_menu.h"

#include "engine/core/node.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/research/research_node.h"
#include "game/state/game_state.h"
#include "ui/screens/buildings/building_item.h"
#include "ui/shell/menu_service.h"

#include <algorithm>
#include <typeinfo>

namespace Dravik::UI::Menus
{
namespace
{
using Data::Research::ResearchNode;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Gives the class of the object itself, not of the pointer's type. The node must not be null.
std::type_index ClassOf(const Data::Research::ResearchData* node) { return std::type_index(typeid(*node)); }
} // namespace

void BuildingMenu::OnMenuLoaded()
{
    MenuWithCustomAnimation::OnMenuLoaded();
    // Has to come before LoadResearches, which asks Researched about each node it visits; without
    // a game state every node counts as not researched.
    _gameState = Services().Resolve<State::GameState>();
    LoadResearches();
    if (auto* hubs = Services().Resolve<Events::GameEvents>(); hubs != nullptr && !_subscribed)
    {
        hubs->Research.Researched.Subscribe<&BuildingMenu::OnResearched>(this);
        hubs->Research.PlanetaryTravel.Subscribe<&BuildingMenu::OnPlanetaryTravel>(this);
        _subscribed = true;
    }
}

void BuildingMenu::OnDestroy()
{
    if (auto* hubs = Services().Resolve<Events::GameEvents>(); hubs != nullptr && _subscribed)
    {
        hubs->Research.Researched.Unsubscribe<&BuildingMenu::OnResearched>(this);
        hubs->Research.PlanetaryTravel.Unsubscribe<&BuildingMenu::OnPlanetaryTravel>(this);
    }
    _subscribed = false;
    Menu::OnDestroy();
}

void BuildingMenu::CloseMenu()
{
    // This is a toggle, so it closes the menu only when the menu is open.
    if (auto* service = Services().Resolve<UI::MenuService>())
    {
        service->ToggleMenu(*this);
    }
}

bool BuildingMenu::Researched(const ResearchData* node) const
{
    return _gameState != nullptr && _gameState->Research.Contains(node);
}

BuildingItem* BuildingMenu::CardOf(const ResearchData* node) const
{
    auto it = _nodes.find(node);
    return it != _nodes.end() ? it->second : nullptr;
}

void BuildingMenu::LoadResearches()
{
    const auto* config = Services().Resolve<Data::GameConfig>();
    if (config == nullptr)
    {
        return;
    }
    std::vector<ResearchData*> roots;
    for (ResearchData* data : config->Research())
    {
        const ResearchNode* node = ResearchNode::Of(data);
        // A disabled node becomes neither a root nor a dependent, so the walk does not reach it,
        // nor anything that can be reached only through it.
        if (node == nullptr || !node->Enabled())
        {
            continue;
        }
        const std::vector<ResearchData*> prerequisites = node->Prerequisite();
        if (prerequisites.empty())
        {
            roots.push_back(data);
        }
        for (ResearchData* p : prerequisites)
        {
            if (p != nullptr)
            {
                // The edge is stored in reverse: if B needs A, then _graph[A] holds B. Finishing A
                // thus leads straight to B.
                _graph[p].push_back(data);
            }
        }
    }
    // Each node once: a diamond would otherwise be walked along every path and a cycle never ends.
    std::set<const ResearchData*> visited;
    for (ResearchData* root : roots)
    {
        Visit(root, visited);
    }
    ArrangeBuildingItems();
}

// Walks depth first. Children are visited whether or not the node itself is researched: behind a
// finished node lie the open ones, and behind an open node those still locked, which can get
// greyed cards.
void BuildingMenu::Visit(ResearchData* node, std::set<const ResearchData*>& visited)
{
    if (!visited.insert(node).second)
    {
        return;
    }
    if (!Researched(node))
    {
        InstantiateNode(node);
    }
    auto it = _graph.find(node);
    if (it == _graph.end())
    {
        return;
    }
    const std::vector<ResearchData*> next = it->second;
    for (ResearchData* child : next)
    {
        Visit(child, visited);
    }
}

void BuildingMenu::InstantiateNode(ResearchData* node)
{
    if (_nodes.contains(node))
    {
        return;
    }
    // The first node of a class takes the card and later ones wait. If Mine 1 and Mine 2 share a
    // class, Mine 1 is shown and Mine 2 joins the list, once at most.
    if (_types.contains(ClassOf(node)))
    {
        if (std::find(sameTypeResearches.begin(), sameTypeResearches.end(), node) == sameTypeResearches.end())
        {
            sameTypeResearches.push_back(node);
        }
        return;
    }
    if (!_parts.researchItemTemplate || _parts.container == nullptr)
    {
        return;
    }
    engine::Node* cardNode = _parts.researchItemTemplate(*_parts.container);
    BuildingItem* card = cardNode != nullptr ? cardNode->GetComponent<BuildingItem>() : nullptr;
    if (card == nullptr)
    {
        return;
    }
    card->Initialize(node);
    _nodes[node] = card;
    _sortedBuildingItems.push_back(card);
    // Claims the class, so the next node of the same class waits instead of getting a second card.
    _types[ClassOf(node)] = node;
}

void BuildingMenu::ArrangeBuildingItems()
{
    // The stable sort keeps cards of equal order in the sequence they were created: orders 2, 1, 2
    // become 1, 2, 2 with the two 2s unswapped.
    std::stable_sort(_sortedBuildingItems.begin(), _sortedBuildingItems.end(),
                     [](const BuildingItem* a, const BuildingItem* b)
                     { return a->GetSortingOrder() < b->GetSortingOrder(); });
    // Sibling positions follow the sorted order; the container's layout places them.
    for (std::size_t i = 0; i < _sortedBuildingItems.size(); ++i)
    {
        _sortedBuildingItems[i]->GetNode().SetSiblingIndex(static_cast<std::ptrdiff_t>(i));
    }
}

void BuildingMenu::OnResearched(ResearchData* node)
{
    auto it = _nodes.find(node);
    if (it != _nodes.end())
    {
        BuildingItem* card = it->second;
        // The class is freed before the dependents are tried. A follow-up of the same class, such
        // as Mine 2 after Mine 1, can then take over the card place at once.
        _types.erase(ClassOf(node));
        if (auto next = _graph.find(node); next != _graph.end())
        {
            const std::vector<ResearchData*> dependents = next->second;
            for (ResearchData* dependent : dependents)
            {
                if (!Researched(dependent))
                {
                    InstantiateNode(dependent);
                }
            }
        }
        _sortedBuildingItems.erase(std::find(_sortedBuildingItems.begin(), _sortedBuildingItems.end(), card));
        _nodes.erase(it);
        engine::Destroy(card->GetNode());
        // Offers the freed class to one waiting node. If a dependent has already taken it,
        // InstantiateNode either finds that this node has its card, which just drops the stale
        // entry, or puts it back in the list.
        for (auto waiting = sameTypeResearches.begin(); waiting != sameTypeResearches.end(); ++waiting)
        {
            if (ClassOf(*waiting) == ClassOf(node) && !Researched(*waiting))
            {
                ResearchData* found = *waiting;
                // Removed before InstantiateNode, which may append to this same list. The iterator
                // is invalid from here on, so the loop has to end with the break.
                sameTypeResearches.erase(waiting);
                InstantiateNode(found);
                break;
            }
        }
    }
    ArrangeBuildingItems();
}

void BuildingMenu::DestroyCards()
{
    for (BuildingItem* card : _sortedBuildingItems)
    {
        engine::Destroy(card->GetNode());
    }
    // The graph goes too: LoadResearches only appends to it, and a reload would otherwise list
    // each dependent twice.
    _graph.clear();
    _nodes.clear();
    _sortedBuildingItems.clear();
    _types.clear();
    sameTypeResearches.clear();
}

void BuildingMenu::OnPlanetaryTravel()
{
    // The old cards have to go first, because InstantiateNode skips nodes and classes that are
    // still recorded.
    DestroyCards();
    LoadResearches();
}
} // namespace Dravik::UI::Menus
