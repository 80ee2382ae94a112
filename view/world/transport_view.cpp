/*
 * Turns the progress stored in a deposit's transport state into a smoothed ship pose. The
 * constructor fixes both route ends and snaps the ship onto the current point; Update then eases
 * position and heading toward the point GetPosition works out. Between calls the pose lives in the
 * node and the damping velocity in the view.
 */
#include "view/world/transport_view.h"

#include "engine/core/node.h"
#include "engine/math/math_functions.h"
#include "game/core/deposit.h"
#include "game/state/deposit_state.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Dravik::View
{
TransportView::TransportView(State::DepositState* deposit, engine::Node* ship) : _deposit(deposit), _ship(ship)
{
    glm::vec3 p = deposit != nullptr ? deposit->Position : glm::vec3(0.0f);
    glm::vec3 flat{p.x, 0.0f, p.z};
    // A deposit at the centre gives a zero vector, which cannot be normalized, so +x stands in.
    // For (10, 0, 0) the route runs from (1, 1, 0) to (7.5, 1, 0).
    glm::vec3 n = glm::length(flat) > 0.0f ? glm::normalize(flat) : glm::vec3(1.0f, 0.0f, 0.0f);
    _origin = {n.x, 1.0f, n.z};
    _destination = {p.x - 2.5f * n.x, 1.0f, p.z - 2.5f * n.z};
    if (engine::Node* node = _ship.Get())
    {
        node->SetPosition(GetPosition());
        glm::vec3 out = _destination - _origin;
        if (glm::length(out) > kTurnEpsilon)
        {
            node->SetRotation(glm::quatLookAt(glm::normalize(out), glm::vec3(0, 1, 0)));
        }
    }
}

glm::vec3 TransportView::GetPosition() const
{
    float t = _deposit != nullptr ? engine::Clamp01(_deposit->Transport.Position) : 0.0f;
    return _origin + (_destination - _origin) * t;
}

void TransportView::Update(float deltaTime)
{
    engine::Node* node = _ship.Get();
    if (node == nullptr || _deposit == nullptr)
    {
        return;
    }
    glm::vec3 target = GetPosition();
    glm::vec3 position = node->Position();
    glm::vec3 toward = target - position;
    float speed = Core::Deposit::GetShipSpeed(*_deposit);
    // Written negated so that NaN is stopped too, before the division by speed below.
    if (!(speed > 0.0f))
    {
        return; // a ship without speed stays where it is
    }
    if (glm::length(toward) > kTurnEpsilon)
    {
        glm::quat look = glm::quatLookAt(glm::normalize(toward), glm::vec3(0, 1, 0));
        node->SetRotation(glm::slerp(node->Rotation(), look, engine::Clamp01(speed * deltaTime * 3.0f)));
    }
    node->SetPosition(engine::SmoothDamp(position, target, _velocity, 1.0f / speed, engine::kNoSpeedLimit, deltaTime));
}
} // namespace Dravik::View
