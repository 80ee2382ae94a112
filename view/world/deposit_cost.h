// The price tag over an unbought deposit: the rounded-up price, on a backdrop in the available colour (pulsing
// softly) once the cash covers it, else in the unavailable colour. A refused tap shakes it and flashes it red.
#pragma once

#include "engine/core/component.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
class WorldSprite;
class WorldText;
} // namespace engine
namespace Dravik::Events
{
class WalletEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class WalletState;
} // namespace Dravik::State

namespace Dravik::View
{
class DepositCost : public engine::Clonable<DepositCost>
{
public:
    void Initialize(float price, State::WalletState* wallet, Events::WalletEvents* events);
    bool Available() const { return _available; }
    // The player tapped it without the cash: shake and flash the refusal colour for RefuseSeconds.
    void Refuse();
    bool IsRefusing() const { return _refuseLeft > 0.0f; }
    static constexpr float RefuseSeconds = 0.6f;

    engine::WorldSprite* _background = nullptr;
    engine::WorldText* _cost = nullptr;
    glm::vec4 _availableColor{0.24f, 0.86f, 0.52f, 1.0f};
    glm::vec4 _unavailableColor{0.12f, 0.16f, 0.29f, 0.94f};
    glm::vec4 _refusedColor{1.0f, 0.32f, 0.32f, 1.0f};
    float pulse = 0.06f;      // scale swing while affordable
    float shakeWidth = 0.45f; // world units either side while refusing

protected:
    void Update() override;

private:
    float _price = 0.0f;
    State::WalletState* _wallet = nullptr;
    Events::WalletEvents* _events = nullptr;
    bool _available = false;
    float _time = 0.0f;
    float _refuseLeft = 0.0f;
    glm::vec3 _restPosition{0.0f};
};
} // namespace Dravik::View
