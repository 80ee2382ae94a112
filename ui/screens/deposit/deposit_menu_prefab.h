// Builders of the deposit screen's two layouts, registered under their type names "DepositMenu" and
// "DepositMenuAlternate". Every widget node is named after its field, so tests find it by path.
#pragma once

#include <string>

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class MenuWithCustomAnimation;

class DepositMenuPrefab
{
public:
    static void Register(engine::PrefabRegistry& prefabs);
    // The screen's root (switched off), its Menu on the "GameMenus" layer.
    static engine::Node* Build(engine::Node& parent, bool alternate);
    // One ore row under the container.
    static engine::Node* BuildOreDisplay(engine::Node& container);

    // The frame every main screen of this game shares: anchored to the bottom, as tall as the others, switched
    // off, below the planet. The resources and buildings screens use it too.
    static engine::Node& MainScreenRoot(engine::Node& parent, std::string name);
    // "GameMenus", and the Custom show and hide along the theme's curves.
    static void SetUpMainScreen(MenuWithCustomAnimation& menu);
};
} // namespace Dravik::UI::Menus
