/*
 * Builds the view and projection matrices from the camera's position, rotation and lens, and
 * converts between screen pixels and world space. ScreenPointToRay and WorldToScreenPoint share
 * the same view-projection and viewport, with screen y growing upwards from the bottom.
 */
#include "engine/render/perspective_camera.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine
{
glm::mat4 PerspectiveCamera::View() const
{
    // The inverse of the camera's own transform: the conjugate undoes the rotation only while the
    // quaternion has unit length.
    return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(glm::mat4(1.0f), -position);
}

glm::mat4 PerspectiveCamera::Projection() const
{
    // A viewport side of 0 counts as 1, which keeps the aspect finite and above zero.
    float aspect = static_cast<float>(std::max(viewport.x, 1)) / static_cast<float>(std::max(viewport.y, 1));
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::vec3 PerspectiveCamera::Forward() const { return rotation * glm::vec3(0.0f, 0.0f, -1.0f); }
glm::vec3 PerspectiveCamera::Right() const { return rotation * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 PerspectiveCamera::Up() const { return rotation * glm::vec3(0.0f, 1.0f, 0.0f); }

void PerspectiveCamera::LookAt(const glm::vec3& target, const glm::vec3& up)
{
    glm::vec3 forward = target - position;
    // A target at the camera gives no direction, so the rotation stays as it was.
    if (glm::length(forward) < 1e-6f)
    {
        return;
    }
    forward = glm::normalize(forward);
    // Looking straight along `up` leaves no sideways axis; borrow another one.
    glm::vec3 upAxis = std::abs(glm::dot(forward, glm::normalize(up))) > 0.999f ? glm::vec3(0.0f, 0.0f, -1.0f) : up;
    rotation = glm::quatLookAt(forward, upAxis);
}

Ray PerspectiveCamera::ScreenPointToRay(glm::vec2 screen) const
{
    // Maps pixels to -1..1: at width 720, x = 540 gives 0.5.
    glm::vec2 ndc(screen.x / static_cast<float>(std::max(viewport.x, 1)) * 2.0f - 1.0f,
                  screen.y / static_cast<float>(std::max(viewport.y, 1)) * 2.0f - 1.0f);
    glm::mat4 inverse = glm::inverse(ViewProjection());
    // Depths -1 and 1 are the ends of GL's clip range, so the ray starts on the near plane, not at
    // the camera position.
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    return {a, glm::normalize(b - a)};
}

glm::vec3 PerspectiveCamera::WorldToScreenPoint(const glm::vec3& world) const
{
    glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    // World distance along the view axis, negative behind the camera. Such points still get x and
    // y, but mirrored, so check the sign first.
    float depth = glm::dot(world - position, Forward());
    // A point in the camera's own plane has w of zero and no screen position.
    if (std::abs(clip.w) < 1e-12f)
    {
        return {0.0f, 0.0f, depth};
    }
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * static_cast<float>(viewport.x),
            (ndc.y + 1.0f) * 0.5f * static_cast<float>(viewport.y), depth};
}
} // namespace engine
