// Hit tests of a camera ray against what the world draws: upright models as cylinders standing on the ground, and
// camera-facing tags as rectangles, so a tap anywhere on a model or its tag finds it.
#pragma once

#include "engine/math/ray.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Dravik::View
{
class WorldHitTest
{
public:
    // The ray passes within `radius` of the upright axis through `base` somewhere between base.y and
    // base.y + height (all in one space, y up).
    static bool HitsUpright(const engine::Ray& ray, glm::vec3 base, float radius, float height);
    // The ray meets the rectangle centred on `centre`, spanned by the unit vectors right and up (the camera's,
    // for a billboard), within halfSize along each.
    static bool HitsFacing(const engine::Ray& ray, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec2 halfSize);
};
} // namespace Dravik::View
