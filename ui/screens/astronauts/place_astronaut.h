// The deposit screen's astronaut slot: the portrait and name of the astronaut on the deposit shown (or last
// tapped), or the empty-slot picture; follows choose and remove while enabled.
#pragma once

#include "engine/core/component.h"

#include <string>

namespace engine
{
class Label;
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

namespace Corvane::UI
{
class PlaceAstronaut : public engine::Component
{
public:
    PlaceAstronaut(engine::Label* astronautImage, engine::Label* nameText, std::string placeHolder)
        : _astronautImage(astronautImage), _nameText(nameText), _astronautImagePlaceHolder(std::move(placeHolder))
    {
    }

    void UpdateImage(Dravik::State::DepositState* depositState);
    void DepositTapped(Dravik::State::DepositState* deposit);
    void UpdatePlacedAstronautImage();
    void RemovePlacedAstronautImage();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Label* _astronautImage = nullptr;
    engine::Label* _nameText = nullptr;
    std::string _astronautImagePlaceHolder;
    Dravik::Events::GameEvents* _gameEvents = nullptr;
    Dravik::State::GameState* _gameState = nullptr;
    Dravik::State::DepositState* _depositState = nullptr;
};
} // namespace Corvane::UI
