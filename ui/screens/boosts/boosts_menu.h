// The boosts screen: for now its frame only (title and close button), so the bottom bar and the one-main-screen rule
// can open and close it. Registered as the prefab "BoostsMenu".
#pragma once

#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Corvane::UI::Menus
{
using Dravik::UI::Menus::ISwipeable;
using Dravik::UI::Menus::MenuWithCustomAnimation;

class BoostsMenu : public MenuWithCustomAnimation, public ISwipeable
{
public:
    static constexpr const char* PrefabName = "BoostsMenu";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Corvane::UI::Menus
