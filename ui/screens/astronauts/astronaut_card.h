// One astronaut as a card: found, its portrait in the rarity's colour with level, card progress, trait icons,
// strength and the badge of the deposit it serves, bouncing a level-up mark once it can be promoted; not found,
// the same picture dark with only its trait icons. Used by the collection and inside the picker.
#pragma once

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/tween/tween_handle.h"

#include <array>
#include <cstdint>
#include <functional>

namespace engine
{
class Button;
class Label;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class AstronautState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::MenuElements
{
class AstronautCard : public engine::Component
{
public:
    struct Parts
    {
        engine::Button* button = nullptr;
        // The portrait: a glyph over the card's tile.
        engine::Label* backgroundImage = nullptr;
        engine::UiImage* progressBarImage = nullptr;
        engine::Label* levelText = nullptr;
        engine::Label* progressText = nullptr;
        std::array<engine::Label*, 3> traitIcons{}; // MiningRate, ShipSpeed, CargoSize
        // Shown when a promotion is possible; its first child bounces.
        engine::Node* levelUpIndicator = nullptr;
        // The badge is its parent.
        engine::Label* depositNumberText = nullptr;
        engine::Label* strengthText = nullptr;
        engine::Color incompleteColor{0.31f, 0.76f, 0.97f, 1.0f};
        engine::Color completeColor{0.24f, 0.86f, 0.52f, 1.0f};
        engine::Color toBeFoundTraitColor{0.4f, 0.45f, 0.6f, 1.0f};
    };

    explicit AstronautCard(Parts parts) : _parts(parts) {}

    // The not-found look.
    void Init(int astronautStateNo, bool notFound);
    // The found look.
    void Init(int astronautStateNo);
    void UpdateInfo();
    void UpdateAssociatedDepositNumber();
    // Listens to the astronaut events and the button; a second call adds nothing.
    void AddListeners();
    void RemoveListeners();
    void LevelUp();
    void AstronautCardsUpdated();
    void OnButtonClick();
    int GetAsonautDisplayOrderNumber() const;

    int StateNumber() const { return _astronautStateNumber; }
    bool Listening() const { return _listening != nullptr; }
    int levelNo = 0;

protected:
    void OnDestroy() override;

private:
    State::AstronautState* Astronaut() const;
    void ShowTraits(const engine::Color& tint);

    Parts _parts;
    int _astronautStateNumber = -1;
    engine::TweenHandle levelUpTween;
    State::GameState* _gameState = nullptr;
    Events::GameEvents* _listening = nullptr;
    bool _found = false;
};
} // namespace Dravik::UI::MenuElements
