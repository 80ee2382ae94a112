// One directional light and an ambient term: a warm key from the upper left, a cool fill.
#pragma once

#include <glm/vec3.hpp>

namespace engine
{
struct Lighting
{
    glm::vec3 direction{0.55f, -0.75f, -0.35f}; // the way the light travels, world space
    glm::vec3 color{1.0f, 0.94f, 0.82f};
    float intensity = 1.0f;
    glm::vec3 ambient{0.30f, 0.34f, 0.46f};
};
} // namespace engine
