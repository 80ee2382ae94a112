// The production screen (smelter tab 0, crafter tab 1): for now its frame and the tab it shows, so taps on the
// buildings and the bottom bar can open, switch and close it. Registered as the prefab "ProductionMenu".
#pragma once

#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

namespace engine
{
class Label;
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Menus
{
class ProductionMenu : public MenuWithCustomAnimation, public ISwipeable, public Halbrook::UI::IOnMenuShowStarted
{
public:
    static constexpr const char* PrefabName = "ProductionMenu";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    // Every show starts on the smelter tab.
    void OnMenuShowStarted() override;
    // Switches to the tab (with the tab sound when it changes).
    void TabPressed(int tab);
    int CurrentTabSelected() const { return _currentTabSelected; }
    void SetTabLabel(engine::Label* label) { _tabLabel = label; }

private:
    void ShowTab();

    int _currentTabSelected = 0;
    engine::Label* _tabLabel = nullptr;
};
} // namespace Dravik::UI::Menus
