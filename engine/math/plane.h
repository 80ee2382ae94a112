// An infinite plane: the points p with dot(normal, p) + distance == 0.
#pragma once

#include "engine/math/ray.h"

#include <glm/vec3.hpp>

namespace engine
{
struct Plane
{
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalized.
    Plane(const glm::vec3& planeNormal, float planeDistance);
    static Plane FromPointNormal(const glm::vec3& point, const glm::vec3& planeNormal);

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const glm::vec3& point) const;
    glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const;

    // True when the ray meets the plane ahead of its origin; enter is the distance along the ray. A ray parallel
    // to the plane gives false with enter 0; a plane behind the ray gives false with enter negative.
    bool Raycast(const Ray& ray, float& enter) const;
};
} // namespace engine
