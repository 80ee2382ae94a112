// Turns a Quad2D into triangles: simple, 9-sliced and filled (horizontal, vertical, radial) images.
#pragma once

#include "engine/render/quad.h"
#include "engine/render/vertex_2d.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine
{
class QuadGeometry
{
public:
    // Appends the quad's vertices and triangle indices (indices count from the vertices already there).
    // textureSize is the pixel size of the quad's texture, used to map slice borders to uv.
    static void Append(const Quad2D& quad, glm::ivec2 textureSize, std::vector<Vertex2D>& vertices,
                       std::vector<std::uint32_t>& indices);

    // Area in screen pixels covered by the triangles appended from `first` on.
    static float Area(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                      std::size_t firstIndex = 0);
    // True when the screen point lies inside one of the triangles.
    static bool Covers(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                       glm::vec2 point);
};
} // namespace engine
