// Meshes the game builds in code: the low-poly planet, rocks, buildings, rings and the ground.
// World space is y up; every closed mesh is wound counter-clockwise seen from outside.
#pragma once

#include "engine/render/mesh_data.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
// Height noise for a surface; the vertex colour runs from lowColor at the lowest point to highColor at the highest.
struct SurfaceNoise
{
    float amplitude = 0.0f; // fraction of the radius (sphere) or world units (ground)
    float frequency = 1.0f;
    int octaves = 3;
    std::uint32_t seed = 0;
    glm::vec4 lowColor{1.0f};
    glm::vec4 highColor{1.0f};
};

class ProceduralMesh
{
public:
    // 20 * 4^subdivisions triangles, smooth normals.
    static MeshData Icosphere(int subdivisions, float radius, const glm::vec4& color);
    static MeshData Icosphere(int subdivisions, float radius, const SurfaceNoise& noise);
    static MeshData Box(const glm::vec3& size, const glm::vec4& color);
    // Along y, centred on the origin.
    static MeshData Cylinder(float radius, float height, int segments, const glm::vec4& color);
    // Base at y = 0, tip at y = height.
    static MeshData Cone(float radius, float height, int segments, const glm::vec4& color);
    // Around the y axis.
    static MeshData Torus(float majorRadius, float minorRadius, int majorSegments, int minorSegments,
                          const glm::vec4& color);
    // Flat annulus in the xz plane facing +y (one-sided: draw it with the double-sided unlit material).
    static MeshData Ring(float innerRadius, float outerRadius, int segments, const glm::vec4& color);
    // In the xy plane facing +z, centred; uv (0,0) at the top-left.
    static MeshData Quad(float width, float height, const glm::vec4& color);
    // Square in the xz plane facing +y, divisions x divisions cells, heights from the noise.
    static MeshData GroundPlane(float size, int divisions, const SurfaceNoise& noise);
};
} // namespace engine
