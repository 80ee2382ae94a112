// Builders of the world's low-poly shapes on top of the engine's primitives: baked transforms, crystal clusters,
// rocks, trees, hexagonal pads and terrain recolouring. Every shape is made here, in code.
#pragma once

#include "engine/render/mesh_data.h"
#include "engine/render/procedural_mesh.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace Dravik::View
{
class LowPoly
{
public:
    // Positions and normals moved by the matrix (normals by its inverse transpose).
    static engine::MeshData Baked(engine::MeshData mesh, const glm::mat4& transform);
    static glm::mat4 At(const glm::vec3& position, const glm::vec3& scale = glm::vec3(1.0f),
                        const glm::vec3& eulerRadians = glm::vec3(0.0f));
    static glm::vec4 Hex(unsigned rgb, float alpha = 1.0f);
    // Lighter or darker by factor (1 unchanged), alpha kept.
    static glm::vec4 Shade(const glm::vec4& color, float factor);

    // A pointed prism standing on the origin.
    static engine::MeshData Crystal(float radius, float height, int sides, const glm::vec4& color);
    // Several crystals leaning out of a common base; the shades vary a little per crystal so the tint reads.
    static engine::MeshData CrystalCluster(int count, float size, std::uint32_t seed, const glm::vec4& color);
    static engine::MeshData Rock(float size, std::uint32_t seed, const glm::vec4& low, const glm::vec4& high);
    // A pine of stacked cones on a trunk.
    static engine::MeshData Tree(float height, const glm::vec4& leaves, const glm::vec4& trunk);
    // A six-sided pad, top at y = height.
    static engine::MeshData HexPad(float radius, float height, const glm::vec4& color);
    // Half a sphere, dome up, base at y = 0.
    static engine::MeshData Dome(float radius, int subdivisions, const glm::vec4& color);

    // Ground plane with the centre area flattened out to `flatRadius` (the base stands there) and colours from a
    // three-stop ramp by height with slight per-vertex variation.
    struct Terrain
    {
        float size = 220.0f;
        int divisions = 72;
        float amplitude = 0.9f;
        float frequency = 0.06f;
        std::uint32_t seed = 1;
        float flatRadius = 12.0f;
        glm::vec4 low{0.2f, 0.3f, 0.2f, 1.0f};
        glm::vec4 mid{0.4f, 0.5f, 0.3f, 1.0f};
        glm::vec4 high{0.6f, 0.55f, 0.4f, 1.0f};
    };
    static engine::MeshData Ground(const Terrain& terrain);
    // The terrain height at a point, matching Ground (for placing props on it).
    static float GroundHeight(const Terrain& terrain, float x, float z);
};
} // namespace Dravik::View
