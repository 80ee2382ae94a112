// One row of the boosts screen: the boost's picture, title and description and a button that shows the relic
// price, the owned charges or, while the boost runs, the time left. The idle-time row also shows the offline-time
// cap as a gauge; its main button watches a video (free once no-ads is owned) and, in the ads layout, a second
// button pays relics. Pressing asks the boost system through MenuEvents; the row follows the state every frame.
#pragma once

#include "engine/core/component.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine
{
class Button;
class Label;
class LocalizedLabel;
class Node;
class UiImage;
} // namespace engine

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events

namespace Dravik::State
{
class BoostState;
class GameState;
} // namespace Dravik::State

namespace Dravik::UI
{
class BoostItemDisplay : public engine::Component
{
public:
    // The localization table of the rows' words: titles, descriptions and the ad states.
    static constexpr const char* Table = "Boosts";
    static constexpr const char* FreeKey = "Free";
    static constexpr const char* WatchAdKey = "Watch Ad";
    static constexpr const char* LoadingKey = "Loading...";

    struct Parts
    {
        engine::Node* _relicsIcon = nullptr;
        // The picture: a glyph drawn over a tile.
        engine::Label* _image = nullptr;
        engine::Label* _title = nullptr;
        engine::Label* _description = nullptr;
        engine::Label* _cost = nullptr;
        // Idle-time gauge (hidden on other rows).
        engine::Label* _upgradeImageText = nullptr;
        engine::UiImage* _fillImage = nullptr;
        // The frames behind the cap text and the gauge, shown and hidden with them.
        std::array<engine::Node*, 2> gaugeFrames{};
        engine::Button* _boostBtn = nullptr;
        // The ads layout of the idle-time row only.
        engine::Button* _boostBtnIdleTime = nullptr;
        engine::Label* _costIdleTime = nullptr;
    };

    explicit BoostItemDisplay(Parts parts) : _parts(parts) {}

    void Initialize(State::BoostState* boost);
    void OnActivate();
    void OnActivateSecondButton();

    State::BoostState* Boost() const { return _boost; }
    bool IsIdleTime() const { return _idleTime; }

    void Update() override;

    std::string cashBoostReward;
    engine::LocalizedLabel* localizedDescription = nullptr;
    engine::LocalizedLabel* localizedCost = nullptr;

private:
    void UpdateIdleTime();

    Parts _parts;
    Events::GameEvents* _events = nullptr;
    State::GameState* _state = nullptr;
    // Whole seconds last written while running; -1 while not running, so a new run writes at once.
    std::int64_t _lastTimeLeft = -1;
    State::BoostState* _boost = nullptr;
    bool _idleTime = false;
    bool _cash = false;
};
} // namespace Dravik::UI
