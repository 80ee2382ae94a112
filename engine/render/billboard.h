// A camera-facing textured quad in world space: particles and world sprites.
#pragma once

#include "engine/render/render_types.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
struct Billboard
{
    glm::vec3 position{0.0f}; // centre
    glm::vec2 size{1.0f};     // world units
    glm::vec4 color{1.0f};
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    float rotation = 0.0f; // radians, around the view axis
};
} // namespace engine
