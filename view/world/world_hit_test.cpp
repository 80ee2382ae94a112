#include "view/world/world_hit_test.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Dravik::View
{
namespace
{
constexpr float kFlat = 1e-6f;

// Distance in the ground plane from p to the segment a..b.
float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b)
{
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > kFlat ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * t);
}

glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }
} // namespace

bool WorldHitTest::HitsUpright(const engine::Ray& ray, glm::vec3 base, float radius, float height)
{
    const float bottom = base.y;
    const float top = base.y + height;
    float near = 0.0f;
    float far = 0.0f;
    if (std::abs(ray.direction.y) < kFlat)
    {
        if (ray.origin.y < bottom || ray.origin.y > top)
        {
            return false;
        }
        // Level with the model: far enough along to pass it whatever the distance.
        far = glm::distance(Ground(ray.origin), Ground(base)) + radius;
    }
    else
    {
        near = (top - ray.origin.y) / ray.direction.y;
        far = (bottom - ray.origin.y) / ray.direction.y;
        if (near > far)
        {
            std::swap(near, far);
        }
        if (far < 0.0f)
        {
            return false;
        }
        near = std::max(near, 0.0f);
    }
    // The part of the ray within the model's height, seen from above, passes the axis closer than the radius.
    return DistanceToSegment(Ground(base), Ground(ray.GetPoint(near)), Ground(ray.GetPoint(far))) < radius;
}

bool WorldHitTest::HitsFacing(const engine::Ray& ray, glm::vec3 centre, glm::vec3 right, glm::vec3 up,
                              glm::vec2 halfSize)
{
    const glm::vec3 normal = glm::cross(right, up);
    const float facing = glm::dot(ray.direction, normal);
    if (std::abs(facing) < kFlat)
    {
        return false;
    }
    const float t = glm::dot(centre - ray.origin, normal) / facing;
    if (t < 0.0f)
    {
        return false;
    }
    const glm::vec3 offset = ray.GetPoint(t) - centre;
    return std::abs(glm::dot(offset, right)) <= halfSize.x && std::abs(glm::dot(offset, up)) <= halfSize.y;
}
} // namespace Dravik::View
