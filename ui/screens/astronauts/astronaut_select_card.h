// One card of the deposit picker: an astronaut with its name, strength and a Choose button, or, as the top card,
// the astronaut on the deposit with a Remove button (an empty slot when there is none).
#pragma once

#include "engine/core/component.h"

#include <array>

namespace engine
{
class Button;
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::State
{
class AstronautState;
class DepositState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class AstronautCard;

class AstronautSelectCard : public engine::Component
{
public:
    struct Parts
    {
        engine::Button* button = nullptr;
        engine::Label* nameText = nullptr;
        engine::Label* strengthText = nullptr;
        engine::Label* buttonText = nullptr;
        AstronautCard* astronautCard = nullptr;
        engine::UiImage* deployedAstronautBG = nullptr;
    };

    explicit AstronautSelectCard(Parts parts) : _parts(parts) {}

    void Init(int astronautStateNo, State::DepositState* depositState);
    void InitDeployedCard(State::DepositState* depositState);
    void AddListeners();
    void RemoveListeners();
    void OnButtonChoose();
    void OnButtonRemove();

    // The index of the card's astronaut in GameState.Astronauts, -1 for an empty top card.
    int StateNumber() const { return _astronautStateNumber; }

protected:
    void OnDestroy() override;

private:
    void ShowAstronaut(int astronautStateNo, const char* buttonKey);
    void Unbind();

    Parts _parts;
    State::AstronautState* _astronautState = nullptr;
    State::DepositState* _depositState = nullptr;
    State::GameState* _gameState = nullptr;
    int _astronautStateNumber = -1;
};
} // namespace Dravik::UI::MenuElements
