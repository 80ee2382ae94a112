/*
 * Checks, shades, flattens and joins triangle meshes held as parallel attribute arrays, where one
 * index selects the position, normal, colour and uv of a vertex. Problem tests that these arrays
 * agree; the other methods index positions without a range check, so the indices must already be
 * valid there.
 */
#include "engine/render/mesh_data.h"

#include <glm/geometric.hpp>

namespace engine
{
// Reports the first fault found. An index equal to the vertex count is already out of range.
std::string MeshData::Problem() const
{
    if (positions.empty() || indices.empty())
    {
        return "mesh has no vertices or no triangles";
    }
    std::size_t n = positions.size();
    if (normals.size() != n || colors.size() != n || uvs.size() != n)
    {
        return "mesh attribute counts differ from the position count";
    }
    if (indices.size() % 3 != 0)
    {
        return "mesh index count is not a multiple of 3";
    }
    for (std::uint32_t index : indices)
    {
        if (index >= n)
        {
            return "mesh index out of range";
        }
    }
    return {};
}

void MeshData::ComputeNormals()
{
    normals.assign(positions.size(), glm::vec3(0.0f));
    // The bound skips an incomplete triangle at the end and, written as i + 2, cannot underflow on
    // an empty list.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        glm::vec3 a = positions[indices[i]];
        glm::vec3 b = positions[indices[i + 1]];
        glm::vec3 c = positions[indices[i + 2]];
        glm::vec3 face = glm::cross(b - a, c - a); // length is twice the area: weights by area
        for (int k = 0; k < 3; ++k)
        {
            normals[indices[i + k]] += face;
        }
    }
    for (glm::vec3& n : normals)
    {
        float length = glm::length(n);
        // The sum is zero for a vertex no triangle uses, or where faces are degenerate or cancel
        // out; straight up then avoids dividing by zero.
        n = length > 0.0f ? n / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

MeshData MeshData::Flattened() const
{
    MeshData flat;
    flat.positions.reserve(indices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        glm::vec3 a = positions[indices[i]];
        glm::vec3 b = positions[indices[i + 1]];
        glm::vec3 c = positions[indices[i + 2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        float length = glm::length(face);
        glm::vec3 normal = length > 0.0f ? face / length : glm::vec3(0.0f, 1.0f, 0.0f);
        for (int k = 0; k < 3; ++k)
        {
            std::uint32_t src = indices[i + k];
            flat.positions.push_back(positions[src]);
            flat.normals.push_back(normal);
            // Missing colours become white and missing uvs zero, so a mesh with only positions and
            // indices can be flattened.
            flat.colors.push_back(src < colors.size() ? colors[src] : glm::vec4(1.0f));
            flat.uvs.push_back(src < uvs.size() ? uvs[src] : glm::vec2(0.0f));
            // The size before the push is the new vertex's number, giving 0, 1, 2 and so on.
            flat.indices.push_back(static_cast<std::uint32_t>(flat.indices.size()));
        }
    }
    return flat;
}

void MeshData::SetColor(const glm::vec4& color) { colors.assign(positions.size(), color); }

void MeshData::Append(const MeshData& other)
{
    // Taken before the insert: with 4 vertices here, index 2 of the other mesh becomes 6. Both
    // meshes need complete attribute arrays, or the appended normals, colours and uvs no longer
    // line up with their positions.
    auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (std::uint32_t index : other.indices)
    {
        indices.push_back(base + index);
    }
}
} // namespace engine
