/*
 * Shows the values handed to Populate and passes the button presses on; it stores no level, speed
 * or price itself. Populate fills the number labels, then the tab index chooses the refinery or
 * constructor texts. Upgrade hands the purchase to ProductionMenu. The show and hide callbacks
 * raise and drop the tint, which is why ClosePopup does not touch it.
 */
#include "ui/screens/production/production_upgrade_popup.h"

#include "engine/ui/label.h"
#include "framework/menus/menu_manager.h"
#include "ui/screens/deposit/screen_texts.h"
#include "ui/screens/production/production_menu.h"
#include "ui/screens/production/production_ui.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Dravik::UI::Popups
{
void ProductionUpgradePopup::TwoDecimals(float value, char (&out)[32])
{
    const double shown = std::isfinite(value) ? static_cast<double>(value) : 0.0;
    // The array size bounds the write and the text is zero-terminated: a float near its maximum,
    // with 39 digits before the point, is cut short instead of running past the 32 bytes.
    std::snprintf(out, sizeof(out), "%.2f", shown);
}

void ProductionUpgradePopup::Populate(int tabSelected, int currentLevel, float currentSpeed, float upgradeSpeed,
                                      int cost)
{
    char number[32];
    if (_parts.level != nullptr)
    {
        _parts.level->SetText(std::to_string(currentLevel));
    }
    if (_parts.speed != nullptr)
    {
        TwoDecimals(currentSpeed, number);
        _parts.speed->SetText(number);
    }
    if (_parts.upgradedSpeed != nullptr)
    {
        TwoDecimals(upgradeSpeed, number);
        _parts.upgradedSpeed->SetText(std::string("+") + number);
    }
    if (_parts.cost != nullptr)
    {
        _parts.cost->SetText(std::to_string(cost));
    }
    // Tab 0 is the smelter; any other index gets the crafter's texts.
    if (tabSelected != 0)
    {
        PopulateCrafter();
    }
    else
    {
        PopulateSmelter();
    }
}

void ProductionUpgradePopup::PopulateSmelter()
{
    if (_parts.title != nullptr)
    {
        ScreenTexts::Fixed(*_parts.title, "Refinery");
    }
    if (_parts.description != nullptr)
    {
        ScreenTexts::Fixed(*_parts.description, "Refinery Speed");
    }
}

void ProductionUpgradePopup::PopulateCrafter()
{
    if (_parts.title != nullptr)
    {
        ScreenTexts::Fixed(*_parts.title, "Constructor");
    }
    if (_parts.description != nullptr)
    {
        ScreenTexts::Fixed(*_parts.description, "Constructor Speed");
    }
}

void ProductionUpgradePopup::Upgrade()
{
    if (Manager() != nullptr)
    {
        Manager()->GetMenu<Menus::ProductionMenu>().UpgradeLevelPressed();
    }
}

void ProductionUpgradePopup::OnMenuShowStarted() { ProductionUi::ShowTint(Manager()); }

void ProductionUpgradePopup::OnMenuHideStarted() { ProductionUi::HideTint(Manager()); }

void ProductionUpgradePopup::ClosePopup()
{
    ProductionUi::Play(UISoundType::Back);
    // Without a manager the sound still plays, but nothing is hidden.
    if (Manager() != nullptr)
    {
        Manager()->HideMenu(*this, true);
    }
}
} // namespace Dravik::UI::Popups
