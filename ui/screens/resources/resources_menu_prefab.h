// Builders of the resources screen's two layouts, registered as "ResourcesMenu" and "ResourcesMenuAlternate".
// Widget nodes are named after their fields, so tests find them by path.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class ResourcesMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent, bool alternate);
    static engine::Node* BuildRow(engine::Node& content);
    static engine::Node* BuildCard(engine::Node& column);
};
} // namespace Dravik::UI::Menus
