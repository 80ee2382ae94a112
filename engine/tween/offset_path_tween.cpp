/*
 * Builds the offset paths of punches and shakes and reads them back as smooth motion. A builder
 * refills the caller's vector with zero, the swings and zero again; OffsetPathTween::Apply then
 * passes the eased fraction to SamplePath and adds the result to the start value. Because both
 * ends are zero, the value finishes where it began.
 */
#include "engine/tween/offset_path_tween.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace engine::detail
{
glm::vec3 SamplePath(const std::vector<glm::vec3>& points, float fraction)
{
    if (points.size() < 2)
    {
        return glm::vec3(0.0f);
    }
    float segments = static_cast<float>(points.size() - 1);
    float at = std::clamp(fraction, 0.0f, 1.0f) * segments;
    // At fraction 1 a path of six points gives at = 5; the cap keeps index at 4, so local is 1 and
    // the result is the last point.
    auto index = std::min(static_cast<size_t>(at), points.size() - 2);
    float local = at - static_cast<float>(index);
    float smooth = 0.5f - 0.5f * std::cos(local * std::numbers::pi_v<float>);
    return points[index] + (points[index + 1] - points[index]) * smooth;
}
} // namespace engine::detail

namespace engine::detail
{
namespace
{
int SwingCount(float duration, int vibrato)
{
    float swings = std::round(static_cast<float>(std::max(vibrato, 0)) * std::max(duration, 0.0f));
    // Vibrato counts swings per second, so 10 over 0.5 seconds gives 5. The minimum of 2 leaves
    // one offset between the two zeros.
    return std::clamp(static_cast<int>(swings), 2, 1000);
}

glm::vec3 Perpendicular(const glm::vec3& v)
{
    // The helper must not be parallel to v, or the cross product would be zero and could not be
    // normalized.
    glm::vec3 other = std::abs(v.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    return glm::normalize(glm::cross(v, other));
}

glm::vec3 RotateAbout(const glm::vec3& v, const glm::vec3& axis, float radians)
{
    // Rodrigues for an axis perpendicular to v.
    return v * std::cos(radians) + glm::cross(axis, v) * std::sin(radians);
}
} // namespace

void BuildPunchPath(std::vector<glm::vec3>& points, const glm::vec3& strength, float duration, int vibrato,
                    float elasticity)
{
    int swings = SwingCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    points.clear();
    points.push_back(glm::vec3(0.0f));
    for (int i = 1; i < swings; ++i)
    {
        float amplitude = static_cast<float>(swings - i + 1) / static_cast<float>(swings);
        // Odd swings go toward strength, even ones back by elasticity: 5 swings with elasticity
        // 0.5 give the factors 1, -0.4, 0.6, -0.2.
        float side = i % 2 == 1 ? 1.0f : -elasticity;
        points.push_back(strength * (amplitude * side));
    }
    points.push_back(glm::vec3(0.0f));
}

void BuildShakePath(std::vector<glm::vec3>& points, const glm::vec3& strength, float duration, int vibrato,
                    float randomness, bool fadeOut, bool planar, Random& random)
{
    int swings = SwingCount(duration, vibrato);
    float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    points.clear();
    points.push_back(glm::vec3(0.0f));
    glm::vec3 direction;
    float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    if (planar)
    {
        direction = {std::cos(angle), std::sin(angle), 0.0f};
    }
    else
    {
        float z = random.Range(-1.0f, 1.0f);
        // r keeps the direction at length 1, and the max stops rounding from passing a negative
        // number to sqrt.
        float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(angle), r * std::sin(angle), z};
    }
    for (int i = 1; i < swings; ++i)
    {
        if (i > 1)
        {
            float turn = random.Range(-spread, spread);
            // RotateAbout needs an axis perpendicular to direction; spinning that axis around
            // direction lets the turn go any way in space.
            glm::vec3 axis = planar ? glm::vec3(0, 0, 1)
                                    : RotateAbout(Perpendicular(direction), direction, random.Range(0.0f, 6.2831853f));
            direction = glm::normalize(RotateAbout(-direction, axis, turn));
        }
        float amplitude = fadeOut ? static_cast<float>(swings - i + 1) / static_cast<float>(swings) : 1.0f;
        points.push_back(direction * strength * amplitude);
    }
    points.push_back(glm::vec3(0.0f));
}
} // namespace engine::detail
