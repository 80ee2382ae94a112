// The vertex the 2D pass draws with: position, texture coordinate, colour and the rounded-rectangle shape.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
struct Vertex2D
{
    glm::vec2 position; // screen pixels
    glm::vec2 uv;
    glm::vec4 color;
    glm::vec2 local; // from the quad's centre, local pixels
    glm::vec3 shape; // half width, half height, corner radius (0: square corners)
};
} // namespace engine
