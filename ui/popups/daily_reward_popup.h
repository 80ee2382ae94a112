// The daily reward popup: for now its frame only (title and close button), so the HUD's button can open it over
// the dim. Registered as the prefab "DailyRewardPopup".
#pragma once

#include "framework/menus/menu.h"

namespace engine
{
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Popups
{
class DailyRewardPopup : public Halbrook::UI::Menu
{
public:
    static constexpr const char* PrefabName = "DailyRewardPopup";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);
};
} // namespace Dravik::UI::Popups
