// A half-line from an origin along a unit direction.
#pragma once

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine
{
struct Ray
{
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, -1.0f};

    Ray() = default;
    // The direction is normalized; a zero direction stays zero (GetPoint then returns the origin).
    Ray(const glm::vec3& rayOrigin, const glm::vec3& rayDirection)
        : origin(rayOrigin),
          direction(glm::length(rayDirection) > 0.0f ? glm::normalize(rayDirection) : glm::vec3(0.0f))
    {
    }

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};
} // namespace engine
