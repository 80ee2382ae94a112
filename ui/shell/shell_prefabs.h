// Builders of the shell's own menus, registered under their type names: "TintMenu" (on "TintLayer") and
// "BehindMenus" (on "BehindMenus", with its safe-area container "safeArea").
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class ShellPrefabs
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* BuildTintMenu(engine::Node& parent);
    static engine::Node* BuildBehindMenus(engine::Node& parent);
};
} // namespace Dravik::UI::Menus
