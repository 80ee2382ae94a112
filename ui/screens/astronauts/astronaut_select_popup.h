// The picker of the deposit screen's astronaut slot: the astronaut on the deposit at the top with a Remove
// button, every other collected astronaut below in display order with a Choose button. Choosing closes it;
// removing keeps it open with the removed astronaut offered again. Planet travel, which replaces the deposits,
// closes it.
#pragma once

#include "engine/assets/prefab_registry.h"
#include "framework/menus/menu.h"

#include <vector>

namespace engine
{
class Node;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class AstronautSelectCard;
} // namespace Dravik::UI::MenuElements

namespace Dravik::UI::Popups
{
class AstronautSelectPopup : public Halbrook::UI::Menu
{
public:
    static constexpr const char* PrefabName = "AstronautSelectPopup";

    struct Parts
    {
        engine::Node* deployedZone = nullptr;
        engine::Node* chooseZone = nullptr;
        // Builds one card (a node with an AstronautSelectCard) under the given zone.
        engine::PrefabRegistry::Builder astronautSelectCardTemplate;
    };

    // The prefab builds the frame around the menu first, then hands over the parts.
    void SetParts(Parts parts) { _parts = std::move(parts); }

    void Init(State::DepositState* depositState);
    void ChooseAstronaut();
    void RemoveAstronaut();
    void ClosePopup();

    MenuElements::AstronautSelectCard* DeployedCard() const { return deployedAstronaut; }
    const std::vector<MenuElements::AstronautSelectCard*>& AvailableAstronauts() const { return availableAstronauts; }

protected:
    void OnDestroy() override;

private:
    void Populate();
    void RepopulateAvailableAstronauts();
    void AddListeners();
    void RemoveListeners();
    void PlanetaryTravel();
    void DestroyCards();
    MenuElements::AstronautSelectCard* MakeCard(engine::Node* zone);

    Parts _parts;
    Events::GameEvents* gameEvents = nullptr;
    State::GameState* gameState = nullptr;
    MenuElements::AstronautSelectCard* deployedAstronaut = nullptr;
    std::vector<MenuElements::AstronautSelectCard*> availableAstronauts;
    State::DepositState* _depositState = nullptr;
    bool _listening = false;
};
} // namespace Dravik::UI::Popups
