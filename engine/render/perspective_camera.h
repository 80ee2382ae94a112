// Perspective camera maths: view and projection, screen point to ray, world point to screen, culling layers.
// Screen points are pixels with the origin at the bottom-left of the viewport, as touches are.
#pragma once

#include "engine/math/ray.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class PerspectiveCamera
{
public:
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f}; // identity looks down -z with +y up
    float fieldOfView = 60.0f;                  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    glm::ivec2 viewport{720, 1280};
    std::uint32_t cullingMask = 0xFFFFFFFFu; // bit n set: layer n is drawn

    glm::mat4 View() const;
    glm::mat4 Projection() const;
    glm::mat4 ViewProjection() const { return Projection() * View(); }
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    void LookAt(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});
    // From the near plane through the pixel.
    Ray ScreenPointToRay(glm::vec2 screen) const;
    // x, y in pixels; z is the distance in front of the camera along its forward axis (negative behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // Layers 0..31; any other layer is never drawn.
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }
};
} // namespace engine
