// The crates screen: for now its frame only (title and close button), so the bottom bar and the one-main-screen rule
// can open and close it. Registered as the prefab "CratesMenu".
#pragma once

#include "ui/shell/menu_with_custom_animation.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class CratesMenu : public MenuWithCustomAnimation
{
public:
    static constexpr const char* PrefabName = "CratesMenu";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Dravik::UI::Menus
