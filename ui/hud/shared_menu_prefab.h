// Builder of the HUD, registered as "SharedMenu" (on "AlwaysFront"), with its bottom bars. Every widget node is
// named after its field, so tests find it by path ("TopBar/_hardCurrency", "_bottomBar/_storeButton").
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class SharedMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
};

// Registers every menu of the shell, the HUD and the screens and popups this module stands in for.
void RegisterShellMenus(engine::PrefabRegistry& prefabs);
} // namespace Dravik::UI::Menus
