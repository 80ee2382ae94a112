/*
 * Builds and applies the 3x3 matrices that place UI rectangles, and works out the upright boxes
 * used for clipping.
 */
#include "engine/ui/ui_math.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

namespace engine::ui_math
{
glm::mat3 Translate(glm::vec2 offset)
{
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(offset, 1.0f);
    return m;
}

glm::mat3 Rotate(float degrees)
{
    float radians = glm::radians(degrees);
    float c = std::cos(radians);
    float s = std::sin(radians);
    glm::mat3 m(1.0f);
    m[0] = glm::vec3(c, s, 0.0f);
    m[1] = glm::vec3(-s, c, 0.0f);
    return m;
}

glm::mat3 Scale(glm::vec2 scale)
{
    glm::mat3 m(1.0f);
    m[0][0] = scale.x;
    m[1][1] = scale.y;
    return m;
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 point)
{
    // The third component of 1 is what lets the translation column take effect.
    glm::vec3 p = m * glm::vec3(point, 1.0f);
    return {p.x, p.y};
}

Rect Bounds(const glm::mat3& m, const Rect& rect)
{
    glm::vec2 corners[4] = {
        Apply(m, {rect.x, rect.y}),
        Apply(m, {rect.x, rect.y + rect.height}),
        Apply(m, {rect.x + rect.width, rect.y + rect.height}),
        Apply(m, {rect.x + rect.width, rect.y}),
    };
    // A rotation can make any corner the extreme one, so all four are compared: a 10x10 square
    // turned by 45 degrees gets a box about 14.14 wide.
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners)
    {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b)
{
    float x0 = std::max(a.x, b.x);
    float y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width);
    float y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that don't meet get size 0, not a negative one: spans 0..10 and 20..30 give x0 =
    // 20, x1 = 10 and width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace engine::ui_math
