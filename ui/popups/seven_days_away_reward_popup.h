// After more than seven days away: a gift of relics (GameConfig.SevenDaysAwayReward), taken with yes, forfeited
// with no. Registered as the prefab "SevenDaysAwayRewardPopup".
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/menu.h"

namespace engine
{
class Button;
class Label;
class Node;
class PrefabRegistry;
} // namespace engine

namespace Dravik::UI::Popups
{
class SevenDaysAwayRewardPopup : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuHideStarted
{
public:
    static constexpr const char* PrefabName = "SevenDaysAwayRewardPopup";
    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    void OnMenuHideStarted() override;
    void ButtonYes();
    void ButtonNo();

protected:
    void OnEnable() override;

private:
    void Close();
};
} // namespace Dravik::UI::Popups
