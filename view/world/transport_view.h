// Moves one deposit's transport ship along its route: from one unit out of the base to 2.5 units short of the
// deposit, at height 1, at the point the deposit's TransportState says, turning toward where it goes.
#pragma once

#include "engine/core/handle.h"

#include <glm/vec3.hpp>

namespace engine
{
class Node;
} // namespace engine
namespace Dravik::State
{
class DepositState;
} // namespace Dravik::State

namespace Dravik::View
{
class TransportView
{
public:
    // Below this distance to its target the ship keeps its heading (no turning on the spot).
    static constexpr float kTurnEpsilon = 1e-3f;

    TransportView(State::DepositState* deposit, engine::Node* ship);

    glm::vec3 GetPosition() const;
    void Update(float deltaTime);

    State::DepositState* Deposit() const { return _deposit; }
    engine::Node* Ship() const { return _ship.Get(); }
    const glm::vec3& Origin() const { return _origin; }
    const glm::vec3& Destination() const { return _destination; }

private:
    glm::vec3 _velocity{0.0f};
    glm::vec3 _destination{0.0f};
    glm::vec3 _origin{0.0f};
    State::DepositState* _deposit;
    engine::Handle<engine::Node> _ship;
};
} // namespace Dravik::View
