// Builder of the buildings screen, registered as "BuildingMenu", and of its card.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class BuildingMenu;

class BuildingMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
    static engine::Node* BuildCard(engine::Node& container, BuildingMenu& menu);
};
} // namespace Dravik::UI::Menus
