// The world's meshes and sprite textures in one renderer, made once per key and given back together. Without a
// renderer (headless runs) every id is 0 and the models still build their nodes.
#pragma once

#include "engine/render/mesh_data.h"
#include "engine/render/render_types.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine
{
class Renderer;
} // namespace engine

namespace Dravik::View
{
class MeshCache
{
public:
    explicit MeshCache(engine::Renderer* renderer) : _renderer(renderer) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    engine::Renderer* GetRenderer() const { return _renderer; }
    // The mesh of this key, built by `make` on first use.
    engine::MeshId Mesh(std::string_view key, const std::function<engine::MeshData()>& make,
                        engine::MeshUsage usage = engine::MeshUsage::Static);
    // A mesh owned by the cache but never shared (dynamic colours of one object).
    engine::MeshId Unique(const engine::MeshData& data, engine::MeshUsage usage);
    void Release(engine::MeshId id);

    // Alpha textures: a soft round dot, a hard disc with a soft edge, a rounded pill, a ring outline and a gem (a
    // hexagon on its point, the world's picture of an ore).
    engine::TextureId SoftDot();
    engine::TextureId Disc();
    engine::TextureId Pill();
    engine::TextureId Gem();
    std::size_t MeshCount() const { return _meshes.size() + _unique.size(); }

private:
    engine::TextureId Texture(std::string_view key, int width, int height,
                              const std::function<float(float x, float y)>& coverage);

    engine::Renderer* _renderer;
    std::map<std::string, engine::MeshId, std::less<>> _meshes;
    std::map<engine::MeshId, bool> _unique;
    std::map<std::string, engine::TextureId, std::less<>> _textures;
};
} // namespace Dravik::View
