// The refinery's or constructor's level popup: the level, today's speed, what the next level adds and its relic
// price; the upgrade button asks the production screen to buy it.
#pragma once

#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "framework/menus/menu.h"

#include <functional>

namespace engine
{
class Label;
} // namespace engine

namespace Dravik::UI::Popups
{
class ProductionUpgradePopup : public Halbrook::UI::Menu,
                               public Halbrook::UI::IOnMenuShowStarted,
                               public Halbrook::UI::IOnMenuHideStarted
{
public:
    struct Parts
    {
        engine::Label* title = nullptr;
        engine::Label* level = nullptr;
        engine::Label* description = nullptr;
        engine::Label* speed = nullptr;
        engine::Label* upgradedSpeed = nullptr;
        engine::Label* cost = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }

    void Populate(int tabSelected, int currentLevel, float currentSpeed, float upgradeSpeed, int cost);
    void PopulateSmelter();
    void PopulateCrafter();
    // Bound to its buttons.
    void Upgrade();
    void ClosePopup();
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;

    // A speed with two decimals; what cannot be shown as a number (a zero time factor's infinity) reads 0.00.
    static void TwoDecimals(float value, char (&out)[32]);

private:
    Parts _parts;
};
} // namespace Dravik::UI::Popups
