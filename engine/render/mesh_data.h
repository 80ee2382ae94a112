// CPU-side mesh: positions, normals, vertex colours and uvs with triangle indices (counter-clockwise from outside).
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace engine
{
struct MeshData
{
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec4> colors;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Empty when the mesh can be drawn; otherwise what is wrong with it.
    std::string Problem() const;
    // Smooth normals: the area-weighted mean of the faces around each vertex.
    void ComputeNormals();
    // Every triangle gets its own three vertices with the face normal: the low-poly flat look.
    MeshData Flattened() const;
    void SetColor(const glm::vec4& color);
    // Appends another mesh (its indices shifted).
    void Append(const MeshData& other);
};
} // namespace engine
