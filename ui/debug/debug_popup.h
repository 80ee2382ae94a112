// The developer panel: locked behind a code entered on a keypad (the code is the setting "debug_pin"), then
// buttons for stock, money, relics, science points, astronaut cards, rank, planet travel and switches of the
// world view. Registered as the prefab "DebugPopup"; the menu service opens it after its hidden gesture.
#pragma once

#include "framework/menus/menu.h"

#include <string>

namespace engine
{
class Label;
class Node;
class PrefabRegistry;
} // namespace engine
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::Popups
{
class DebugPopup : public Halbrook::UI::Menu
{
public:
    static constexpr const char* PrefabName = "DebugPopup";
    static constexpr const char* PinKey = "debug_pin";
    static constexpr const char* DefaultPin = "1234";

    static void Register(engine::PrefabRegistry& prefabs);
    static engine::Node* Build(engine::Node& parent);

    static bool isDebugMenuUnlocked;

    void Start() override;

    void VerifyPin(const std::string& value);
    void AddRank();
    void PlusStuff();
    void PlusOneBillion();
    void MinusOneBillion();
    void AddSciencePoints();
    void AddAstronautCards();
    void AddRelics(int amount);
    void Planetary();
    void TogglePlanet();
    void TogglePlanetPlane();
    void TogglePlanetStationaryTrees();
    void TogglePlanetMovingTrees();
    void ToggleTransportShipsMovement();
    void ToggleDeposits();
    void ClosePopup();

    // A keypad press: the digit joins the entry, which is checked; an entry as long as the code that does not
    // match starts again.
    void PressDigit(char digit);

    engine::Node* mainPanel = nullptr;
    engine::Node* pinPanel = nullptr;
    engine::Label* pinText = nullptr;
    std::string pin = DefaultPin;
    std::string nextAmountStuff = "9999";
    std::string nextAmount = "9430000";
    int amountAstronautCards = 1;

private:
    State::GameState* GameState();

    State::GameState* _gameState = nullptr;
    std::string _entry;
};
} // namespace Dravik::UI::Popups
