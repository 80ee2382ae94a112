// The buildings screen: the research tree shown as one card per research class, each the first unresearched
// node of its class in the walk from the roots; researching a card brings up the next of its class and the
// nodes it opened.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <map>
#include <set>
#include <typeindex>
#include <vector>

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::Data::Research
{
class ResearchData;
} // namespace Dravik::Data::Research

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI
{
class BuildingItem;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class BuildingMenu : public MenuWithCustomAnimation
{
public:
    using ResearchData = Data::Research::ResearchData;

    struct Parts
    {
        engine::Node* container = nullptr;
        // Builds one card (a node with a BuildingItem) under the container.
        engine::PrefabRegistry::Builder researchItemTemplate;
    };

    BuildingMenu() = default;
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuLoaded() override;
    void CloseMenu();
    void OnResearched(ResearchData* node);
    void OnPlanetaryTravel();

    // The cards in sorting order.
    const std::vector<BuildingItem*>& Cards() const { return _sortedBuildingItems; }
    BuildingItem* CardOf(const ResearchData* node) const;

protected:
    void OnDestroy() override;

private:
    void LoadResearches();
    void Visit(ResearchData* node, std::set<const ResearchData*>& visited);
    void InstantiateNode(ResearchData* node);
    void ArrangeBuildingItems();
    void DestroyCards();
    bool Researched(const ResearchData* node) const;

    Parts _parts;
    State::GameState* _gameState = nullptr;
    std::map<const ResearchData*, std::vector<ResearchData*>> _graph;
    std::map<const ResearchData*, BuildingItem*> _nodes;
    std::vector<BuildingItem*> _sortedBuildingItems;
    std::map<std::type_index, ResearchData*> _types;
    std::vector<ResearchData*> sameTypeResearches;
    bool _subscribed = false;
};
} // namespace Dravik::UI::Menus
