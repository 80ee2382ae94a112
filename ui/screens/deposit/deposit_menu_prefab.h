// Builders of the deposit screen's two layouts, registered under their type names "DepositMenu" and
// "DepositMenuAlternate". Every widget node is named after its field, so tests find it by path.
#pragma once

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class DepositMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    // The screen's root (switched off), its Menu on the "GameMenus" layer.
    static engine::Node* Build(engine::Node& parent, bool alternate);
    // One ore row under the container.
    static engine::Node* BuildOreDisplay(engine::Node& container);
};
} // namespace Dravik::UI::Menus
