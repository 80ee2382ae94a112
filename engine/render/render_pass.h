// What the shared renderer hands its backend each time it flushes: ordered 3D draws and 2D batches.
#pragma once

#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/perspective_camera.h"
#include "engine/render/render_types.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine
{
struct MeshDraw
{
    MeshId mesh = 0;
    Material material;
    glm::mat4 world{1.0f};
    float depth = 0.0f; // along the camera's forward axis
};

struct BillboardVertex
{
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

struct BillboardBatch
{
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// Opaque meshes in submission order, then transparent ones far to near, then the billboard batches.
struct Pass3D
{
    PerspectiveCamera camera;
    Lighting lighting;
    std::vector<MeshDraw> draws;
    std::vector<BillboardVertex> billboardVertices;
    std::vector<std::uint32_t> billboardIndices;
    std::vector<BillboardBatch> billboardBatches;
};

struct Batch2D
{
    TextureId texture = 0;
    bool clipped = false;
    Rect clip;
    StencilState stencil;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};
} // namespace engine
