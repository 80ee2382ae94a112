/*
 * Hands out renderer ids for meshes and sprite textures and destroys what it still holds when it
 * goes away. Keyed requests look in a map first and build only on a miss, while unique meshes are
 * tracked by id and can be released early. The renderer is held as a plain pointer and used in the
 * destructor, so it must outlive the cache. Textures are drawn from small coverage functions over
 * a square from -1 to 1.
 */
#include "view/art/mesh_cache.h"

#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Dravik::View
{
namespace
{
// The renderer wants every attribute per vertex; shapes made here carry no texture coordinates.
engine::MeshData Complete(engine::MeshData data)
{
    if (data.normals.size() != data.positions.size())
    {
        data.ComputeNormals();
    }
    if (data.colors.size() != data.positions.size())
    {
        // Pads with white, which leaves a tint multiplied onto it unchanged; colours already
        // present are kept.
        data.colors.resize(data.positions.size(), glm::vec4(1.0f));
    }
    if (data.uvs.size() != data.positions.size())
    {
        data.uvs.resize(data.positions.size(), glm::vec2(0.0f));
    }
    return data;
}
} // namespace

MeshCache::~MeshCache()
{
    if (_renderer == nullptr)
    {
        return;
    }
    for (auto& [key, id] : _meshes)
    {
        _renderer->DestroyMesh(id);
    }
    for (auto& [id, unused] : _unique)
    {
        _renderer->DestroyMesh(id);
    }
    for (auto& [key, id] : _textures)
    {
        _renderer->DestroyTexture(id);
    }
}

engine::MeshId MeshCache::Mesh(std::string_view key, const std::function<engine::MeshData()>& make,
                               engine::MeshUsage usage)
{
    if (_renderer == nullptr)
    {
        return 0;
    }
    // The key alone decides: on a hit neither `make` nor `usage` is looked at, so a different
    // shape or usage needs a different key.
    if (auto it = _meshes.find(key); it != _meshes.end())
    {
        return it->second;
    }
    engine::MeshId id = _renderer->CreateMesh(Complete(make()), usage);
    _meshes.emplace(std::string(key), id);
    return id;
}

engine::MeshId MeshCache::Unique(const engine::MeshData& data, engine::MeshUsage usage)
{
    if (_renderer == nullptr)
    {
        return 0;
    }
    engine::MeshId id = _renderer->CreateMesh(Complete(data), usage);
    if (id != 0)
    {
        _unique[id] = true;
    }
    return id;
}

void MeshCache::Release(engine::MeshId id)
{
    // Only ids from Unique are in this map, so a keyed mesh that others may share is left alone,
    // and a second release of the same id does nothing.
    if (_renderer != nullptr && _unique.erase(id) > 0)
    {
        _renderer->DestroyMesh(id);
    }
}

engine::TextureId MeshCache::Texture(std::string_view key, int width, int height,
                                     const std::function<float(float, float)>& coverage)
{
    if (_renderer == nullptr)
    {
        return 0;
    }
    if (auto it = _textures.find(key); it != _textures.end())
    {
        return it->second;
    }
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Samples at pixel centres: with a width of 64 the first column gives -0.984 and the
            // last 0.984, so the picture is symmetric.
            float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width) * 2.0f - 1.0f;
            float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height) * 2.0f - 1.0f;
            // The clamp must come before the cast, as a float outside the byte's range has no
            // defined conversion. The hard-edged shapes count on it, returning values far above 1
            // inside and below 0 outside.
            pixels.push_back(static_cast<std::uint8_t>(std::clamp(coverage(u, v), 0.0f, 1.0f) * 255.0f));
        }
    }
    engine::TextureId id = _renderer->CreateTexture(width, height, engine::TextureFormat::Alpha8, pixels.data());
    _textures.emplace(std::string(key), id);
    return id;
}

engine::TextureId MeshCache::SoftDot()
{
    return Texture("dot", 64, 64,
                   [](float u, float v)
                   {
                       float a = 1.0f - std::sqrt(u * u + v * v);
                       return a * a;
                   });
}

engine::TextureId MeshCache::Disc()
{
    // The factor sets the edge's softness: coverage falls from 1 to 0 over the outer 1/24 of the
    // radius, about 1.3 of its 32 pixels.
    return Texture("disc", 64, 64, [](float u, float v) { return (1.0f - std::sqrt(u * u + v * v)) * 24.0f; });
}

engine::TextureId MeshCache::Pill()
{
    // 4:1, ends rounded: the distance to the centre segment against the half height.
    return Texture("pill", 256, 64,
                   [](float u, float v)
                   {
                       // Scaling u by 4 measures both axes in half heights, with the centre
                       // segment from -3 to 3. At u = 0.5 the point is beside the segment and x is
                       // 0; at u = 0.9 it is 0.6 past the end, inside the round cap.
                       float x = std::max(std::abs(u * 4.0f) - 3.0f, 0.0f);
                       return (1.0f - std::sqrt(x * x + v * v)) * 20.0f;
                   });
}

engine::TextureId MeshCache::Gem()
{
    // A hexagon standing on a point, as the deposits' crystals are cut: the larger of the distances to its
    // upright and slanted sides against the inner radius.
    return Texture("gem", 64, 64,
                   [](float u, float v)
                   {
                       const float side = std::max(std::abs(u), 0.5f * std::abs(u) + 0.866f * std::abs(v));
                       // The points reach 0.95 up and down, and 0.866 times that is the distance
                       // to the sides, which leaves a clear margin at the texture's edge.
                       return (1.0f - side / (0.866f * 0.95f)) * 20.0f;
                   });
}
} // namespace Dravik::View
