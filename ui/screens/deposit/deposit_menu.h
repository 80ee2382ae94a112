// The deposit screen: one deposit's three upgrade cards, its ore rows, the astronaut slot and stepping through
// the bought deposits. Opened and closed by tapping deposits on the planet.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "engine/core/handle.h"
#include "framework/menus/i_on_menu_hide_started.h"
#include "framework/menus/i_on_menu_show_started.h"
#include "ui/shell/i_swipeable.h"
#include "ui/shell/menu_with_custom_animation.h"

#include <array>
#include <vector>

namespace engine
{
class Label;
class LocalizedLabel;
class Node;
} // namespace engine

namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI
{
class DepositUpgrade;
class OreDisplay;
} // namespace Dravik::UI

namespace Dravik::UI::Menus
{
class DepositMenu : public MenuWithCustomAnimation,
                    public ISwipeable,
                    public Halbrook::UI::IOnMenuShowStarted,
                    public Halbrook::UI::IOnMenuHideStarted
{
public:
    struct Parts
    {
        // Builds one ore row (a node with an OreDisplay) under the given parent.
        engine::PrefabRegistry::Builder oreDisplayTemplate;
        engine::Node* oreDisplayContainer = nullptr;
        std::array<DepositUpgrade*, 3> depositUpgradesList{}; // 0 mine rate, 1 ship speed, 2 ship cargo
        engine::Label* titleText = nullptr;
        // The title's table entry, which reads the deposit's number.
        engine::LocalizedLabel* localizedTitle = nullptr;
        engine::Node* placeAstronaut = nullptr;
    };

    DepositMenu() = default;
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void OnMenuLoaded() override;
    void OnMenuShowStarted() override;
    void OnMenuHideStarted() override;

    void DepositTapped(State::DepositState* currentDeposit);
    void MiningRatePurchase();
    void ShipSpeedPurchase();
    void CargoPurchase();
    void PreviousPurchasedDeposit();
    void NextPurchasedDeposit();
    void SelectAstronaut();

    void UpdateDepositWindow(State::DepositState* deposit);
    void UpdateAllUpgradeLabels();
    void UpdateMininRateUpgradeLabels();
    void UpdateShipSpeedUpgradeLabels();
    void UpdateCargoUpgradeLabels();
    void UpdateDisplayList(bool firstTime);
    void UpdateTitle();
    void AstronautUpdated();

    // Shown or showing; a screen that is sliding out no longer counts as open.
    bool IsOpen() const;
    State::DepositState* CurrentDeposit() const { return _currentDeposit; }
    int SelectedDepositNumber() const { return selectedDepositNumber; }
    const std::vector<OreDisplay*>& OreDisplays() const { return _oreDisplayList; }

protected:
    // Rows the ore list is padded to with empty slots; the alternate screen pads to three.
    virtual int MinimumOreRows() const { return 0; }
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Toggle();
    void Step(int direction);
    float AstronautStrength(float (*strength)(const State::DepositState&, const State::GameState&)) const;

    int selectedDepositNumber = 0;
    Parts _parts;
    State::GameState* _gameState = nullptr;
    std::vector<OreDisplay*> _oreDisplayList;
    State::DepositState* _currentDeposit = nullptr;
    bool _hiding = false;
    bool _subscribed = false;
};
} // namespace Dravik::UI::Menus
