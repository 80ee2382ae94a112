// One found astronaut up close: portrait, name, rarity, traits, card progress and the strength now and after the
// next promotion, with the promote button (science points) once enough cards are owned. At the top level of the
// promotion table it shows the maximum and no button.
#pragma once

#include "framework/menus/menu.h"

#include <array>
#include <string>

namespace engine
{
class Button;
class Label;
class LocalizedLabel;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::UI::Popups
{
class AstronautDetailsPopup : public Halbrook::UI::Menu
{
public:
    static constexpr const char* PrefabName = "AstronautDetailsPopup";

    struct Parts
    {
        engine::Label* backgroundImage = nullptr;
        engine::UiImage* progressBarImage = nullptr;
        engine::Label* progressText = nullptr;
        std::array<engine::Label*, 3> traitIcons{};
        engine::Label* depositNumberText = nullptr;
        engine::Label* astronautName = nullptr;
        engine::Label* astronautRarity = nullptr;
        engine::Label* levelText = nullptr;
        engine::Label* currentTraitStrength = nullptr;
        engine::Label* nextTraitStrength = nullptr;
        engine::Button* promoteBtn = nullptr;
        engine::Label* promoteBtnCost = nullptr;
    };

    // The prefab builds the frame around the menu first, then hands over the parts.
    void SetParts(Parts parts) { _parts = parts; }

    void Populate(int astronautStateNo);
    void ShowProgress();
    void OnPromote();
    void ClosePopup();

    int StateNumber() const { return _astronautStateNumber; }
    int levelNo = 0;
    std::string cardsCollected = "0/0";

private:
    Parts _parts;
    int _astronautStateNumber = -1;
    State::GameState* _gameState = nullptr;
    bool _promoteBound = false;
};
} // namespace Dravik::UI::Popups
