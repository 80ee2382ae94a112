/*
 * Builds planes with a unit normal and answers distance, projection and ray queries, the last two
 * by way of the signed distance.
 */
#include "engine/math/plane.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine
{
Plane::Plane(const glm::vec3& planeNormal, float planeDistance)
    : normal(glm::normalize(planeNormal)), distance(planeDistance)
{
}

Plane Plane::FromPointNormal(const glm::vec3& point, const glm::vec3& planeNormal)
{
    // Normalized before the dot product so that distance is measured along the unit normal.
    glm::vec3 n = glm::normalize(planeNormal);
    return Plane(n, -glm::dot(n, point));
}

float Plane::GetDistanceToPoint(const glm::vec3& point) const { return glm::dot(normal, point) + distance; }

glm::vec3 Plane::ClosestPointOnPlane(const glm::vec3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-6f)
    {
        enter = 0.0f;
        return false;
    }
    // From y = 5 straight down to the plane y = 3: -2 / -1 = 2. An origin on the plane gives 0 and
    // so false.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}
} // namespace engine
