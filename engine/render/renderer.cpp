/*
 * Validates draw calls, queues them and hands them to the backend's On... hooks in submission
 * order. 3D work gathers in _pass3D and _transparent, 2D quads in _vertices, _indices and
 * _batches. Queueing one kind first flushes the other, so work of both kinds does not wait
 * together and flushing 3D before 2D cannot reorder draws. Changes to the camera, lighting or live
 * resources flush the queues that depend on them. CreateDefaults must run before texture id 0 can
 * stand for white.
 */
#include "engine/render/renderer.h"

#include "engine/core/log.h"
#include "engine/render/quad_geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

namespace engine
{
namespace
{
std::size_t BytesPerPixel(TextureFormat format) { return format == TextureFormat::Rgba8 ? 4 : 1; }
} // namespace

// Resolve maps texture id 0 to this pixel, so untextured draws take the same path as textured
// ones.
void Renderer::CreateDefaults()
{
    const std::uint8_t white[4] = {255, 255, 255, 255};
    _white = CreateTexture(1, 1, TextureFormat::Rgba8, white);
}

bool Renderer::RequireFrame(const char* what)
{
    if (!_inFrame)
    {
        Log::Error(std::string("renderer: ") + what + " outside BeginFrame/EndFrame");
        return false;
    }
    return true;
}

void Renderer::BeginFrame(int width, int height, const glm::vec4& clearColor)
{
    // A nested begin closes the open frame first, so its queued draws still reach the backend.
    if (_inFrame)
    {
        Log::Error("renderer: BeginFrame while a frame is open; the open frame is ended first");
        EndFrame();
    }
    _inFrame = true;
    // A window of 0 x 0 is drawn as 1 x 1, so the size passed on is always positive.
    _frameSize = {std::max(width, 1), std::max(height, 1)};
    _stats = {};
    // Clip and stencil start every frame switched off, while the camera and lighting carry over
    // from the previous one.
    _clip.reset();
    _stencil = {};
    _pass3D.camera.viewport = _frameSize;
    OnBeginFrame(_frameSize.x, _frameSize.y, clearColor);
}

void Renderer::EndFrame()
{
    if (!RequireFrame("EndFrame"))
    {
        return;
    }
    Flush3D();
    Flush2D();
    OnEndFrame();
    // Cleared last, so InFrame still answers true while the queues are flushed and the backend
    // finishes.
    _inFrame = false;
}

TextureId Renderer::CreateTexture(int width, int height, TextureFormat format, const void* pixels)
{
    if (width <= 0 || height <= 0)
    {
        Log::Error("renderer: texture size must be positive");
        return 0;
    }
    std::vector<std::uint8_t> zeros;
    const auto* bytes = static_cast<const std::uint8_t*>(pixels);
    if (bytes == nullptr)
    {
        // The backend always receives real bytes: a 2 x 2 Rgba8 texture without pixels gets 16
        // zeros. Widening before multiplying keeps large sizes from overflowing int.
        zeros.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format), 0);
        bytes = zeros.data();
    }
    // Textures and meshes draw ids from one counter. An id refused by the device is not reused,
    // and the table entry is made only after success.
    TextureId id = _nextId++;
    if (!OnCreateTexture(id, width, height, format, bytes))
    {
        Log::Error("renderer: the device refused a texture");
        return 0;
    }
    _textures[id] = {width, height, format};
    return id;
}

void Renderer::UpdateTexture(TextureId id, int x, int y, int width, int height, const void* pixels, int sourceRowPixels)
{
    auto found = _textures.find(id);
    // The white texture is refused because every untextured draw samples it.
    if (found == _textures.end() || id == _white)
    {
        Log::Error("renderer: update of an unknown texture");
        return;
    }
    const TextureInfo& info = found->second;
    // The rectangle must fit whole: in a texture 64 wide, x 60 with width 4 passes and width 5
    // fails. A row stride shorter than the width would make rows overlap.
    if (pixels == nullptr || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > info.width ||
        y + height > info.height || (sourceRowPixels != 0 && sourceRowPixels < width))
    {
        Log::Error("renderer: texture update outside the texture");
        return;
    }
    // Quads already batched were meant to show the old pixels.
    Flush3D();
    Flush2D();
    OnUpdateTexture(id, x, y, width, height, info.format, static_cast<const std::uint8_t*>(pixels),
                    sourceRowPixels == 0 ? width : sourceRowPixels);
}

void Renderer::DestroyTexture(TextureId id)
{
    // Unknown ids and the shared white texture are ignored without a log.
    if (id == _white || _textures.erase(id) == 0)
    {
        return;
    }
    // A texture may still be referenced by quads waiting in the batch; draw them while it lives.
    Flush3D();
    Flush2D();
    OnDestroyTexture(id);
}

glm::ivec2 Renderer::TextureSize(TextureId id) const
{
    auto found = _textures.find(Resolve(id));
    return found == _textures.end() ? glm::ivec2(0, 0) : glm::ivec2(found->second.width, found->second.height);
}

MeshId Renderer::CreateMesh(const MeshData& data, MeshUsage usage)
{
    // Checked before an id is taken, so the backend is only offered data in which Problem found
    // nothing.
    std::string problem = data.Problem();
    if (!problem.empty())
    {
        Log::Error("renderer: " + problem);
        return 0;
    }
    MeshId id = _nextId++;
    if (!OnCreateMesh(id, data, usage))
    {
        Log::Error("renderer: the device refused a mesh");
        return 0;
    }
    _meshes[id] = {data.VertexCount(), data.TriangleCount()};
    return id;
}

void Renderer::UpdateMeshColors(MeshId id, std::span<const glm::vec4> colors)
{
    auto found = _meshes.find(id);
    if (found == _meshes.end())
    {
        Log::Error("renderer: colour update of an unknown mesh");
        return;
    }
    // The backend hook reports no failure, so the count has to be checked here.
    if (colors.size() != found->second.vertexCount)
    {
        Log::Error("renderer: colour update with a count other than the mesh's vertex count");
        return;
    }
    // Meshes already queued must be drawn with their old colours. 2D batches hold no meshes and
    // can keep waiting.
    Flush3D();
    OnUpdateMeshColors(id, colors);
}

void Renderer::DestroyMesh(MeshId id)
{
    if (_meshes.erase(id) == 0)
    {
        return;
    }
    Flush3D();
    OnDestroyMesh(id);
}

void Renderer::SetCamera(const PerspectiveCamera& camera)
{
    // A pass carries a single camera, so draws queued under the old one go out before it is
    // replaced.
    Flush3D();
    _pass3D.camera = camera;
}

void Renderer::SetLighting(const Lighting& lighting)
{
    Flush3D();
    _pass3D.lighting = lighting;
}

void Renderer::DrawMesh(MeshId mesh, const Material& material, const glm::mat4& world, int layer)
{
    if (!RequireFrame("DrawMesh"))
    {
        return;
    }
    auto found = _meshes.find(mesh);
    // Material texture 0 needs no lookup, as it is resolved to white below. A bad id only counts
    // as skipped, so a stale mesh does not flood the log each frame.
    if (found == _meshes.end() || (material.texture != 0 && !_textures.contains(material.texture)))
    {
        ++_stats.skipped;
        return;
    }
    if (!_pass3D.camera.Sees(layer))
    {
        ++_stats.culled;
        return;
    }
    Flush2D();
    // Depth is the distance of the mesh's origin along the view direction, ignoring sideways
    // offset: with the camera at the origin and forward (0, 0, -1), a mesh at (3, 0, -5) has depth
    // 5.
    MeshDraw draw{mesh, material, world,
                  glm::dot(glm::vec3(world[3]) - _pass3D.camera.position, _pass3D.camera.Forward())};
    draw.material.texture = Resolve(material.texture);
    // Transparent meshes wait in their own list because Flush3D must sort them before appending
    // them to the opaque ones.
    if (material.IsTransparent())
    {
        _transparent.push_back(draw);
    }
    else
    {
        _pass3D.draws.push_back(draw);
    }
    ++_stats.meshDraws;
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(found->second.triangleCount);
}

void Renderer::DrawBillboards(std::span<const Billboard> billboards, TextureId texture, BlendMode blend, int layer)
{
    if (!RequireFrame("DrawBillboards") || billboards.empty())
    {
        return;
    }
    if (!_textures.contains(Resolve(texture)))
    {
        ++_stats.skipped;
        return;
    }
    if (!_pass3D.camera.Sees(layer))
    {
        ++_stats.culled;
        return;
    }
    Flush2D();
    const PerspectiveCamera& camera = _pass3D.camera;
    // Corners are computed with the current camera's axes. SetCamera flushes first, so queued
    // billboards never meet a different camera.
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();
    auto& vertices = _pass3D.billboardVertices;
    auto& indices = _pass3D.billboardIndices;
    // The batch starts at the present end of the shared index list: after a first batch of 10
    // billboards, firstIndex is 60, and 3 more give an indexCount of 18.
    BillboardBatch batch{Resolve(texture), blend, static_cast<std::uint32_t>(indices.size()), 0};
    for (const Billboard& b : billboards)
    {
        float c = std::cos(b.rotation);
        float s = std::sin(b.rotation);
        // Half-size axes turned within the camera plane. At a quarter turn c is 0 and s is 1, so
        // axisX points up and axisY points to the negative right.
        glm::vec3 axisX = (right * c + up * s) * (b.size.x * 0.5f);
        glm::vec3 axisY = (up * c - right * s) * (b.size.y * 0.5f);
        auto base = static_cast<std::uint32_t>(vertices.size());
        float u0 = b.uv.x, u1 = b.uv.x + b.uv.width, v0 = b.uv.y, v1 = b.uv.y + b.uv.height;
        // Corners run bottom-left, bottom-right, top-right, top-left. The bottom ones take v1
        // because texture rows are stored top first.
        vertices.push_back({b.position - axisX - axisY, {u0, v1}, b.color});
        vertices.push_back({b.position + axisX - axisY, {u1, v1}, b.color});
        vertices.push_back({b.position + axisX + axisY, {u1, v0}, b.color});
        vertices.push_back({b.position - axisX + axisY, {u0, v0}, b.color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    batch.indexCount = static_cast<std::uint32_t>(indices.size()) - batch.firstIndex;
    _pass3D.billboardBatches.push_back(batch);
    _stats.billboards += static_cast<int>(billboards.size());
    ++_stats.drawCalls;
}

void Renderer::Flush3D()
{
    if (_pass3D.draws.empty() && _transparent.empty() && _pass3D.billboardBatches.empty())
    {
        return;
    }
    // Far to near, equal depths in submission order. An insertion sort: stable without the buffer stable_sort
    // takes from the heap, and a frame's transparent draws are few.
    for (std::size_t i = 1; i < _transparent.size(); ++i)
    {
        // The strict comparison leaves equal depths alone: 2, 5, 5 becomes 5, 5, 2 with the two
        // fives in their original order.
        for (std::size_t j = i; j > 0 && _transparent[j - 1].depth < _transparent[j].depth; --j)
        {
            std::swap(_transparent[j - 1], _transparent[j]);
        }
    }
    _pass3D.draws.insert(_pass3D.draws.end(), _transparent.begin(), _transparent.end());
    // SetCamera replaced the whole camera, viewport included, so the frame's own size is put back
    // before drawing.
    _pass3D.camera.viewport = _frameSize;
    OnDraw3D(_pass3D);
    // clear keeps the vectors' capacity, so later passes can refill them without allocating.
    _pass3D.draws.clear();
    _transparent.clear();
    _pass3D.billboardVertices.clear();
    _pass3D.billboardIndices.clear();
    _pass3D.billboardBatches.clear();
}

void Renderer::DrawBackground(const glm::vec4& top, const glm::vec4& bottom)
{
    if (!RequireFrame("DrawBackground"))
    {
        return;
    }
    Flush3D();
    Flush2D();
    OnDrawBackground(top, bottom);
    ++_stats.drawCalls;
}

void Renderer::DrawQuad(const Quad2D& quad)
{
    if (!RequireFrame("DrawQuad"))
    {
        return;
    }
    TextureId texture = Resolve(quad.texture);
    auto found = _textures.find(texture);
    if (found == _textures.end())
    {
        ++_stats.skipped;
        return;
    }
    Flush3D();
    auto firstIndex = static_cast<std::uint32_t>(_indices.size());
    QuadGeometry::Append(quad, {found->second.width, found->second.height}, _vertices, _indices);
    auto added = static_cast<std::uint32_t>(_indices.size()) - firstIndex;
    ++_stats.quads;
    // A quad can yield no indices; it counts in the quad total but must not open an empty batch.
    if (added == 0)
    {
        return;
    }
    bool clipped = _clip.has_value();
    Rect clip = _clip.value_or(Rect{});
    if (!_batches.empty())
    {
        // Only the newest batch may grow, since joining an older one would change the drawing
        // order: textures A, A, B, A give three batches. Its indices end where the new ones begin,
        // so raising the count is enough.
        Batch2D& last = _batches.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip) &&
            last.stencil == _stencil)
        {
            last.indexCount += added;
            return;
        }
    }
    _batches.push_back({texture, clipped, clip, _stencil, firstIndex, added});
    ++_stats.batches2D;
    ++_stats.drawCalls;
}

// No flush is needed for clip or stencil changes, because each batch stores the state its quads
// were drawn with.
void Renderer::SetClipRect(const std::optional<Rect>& clip) { _clip = clip; }

void Renderer::SetStencil(const StencilState& stencil) { _stencil = stencil; }

void Renderer::Flush2D()
{
    if (_batches.empty())
    {
        // Vertices from a quad that added no indices would otherwise stay behind.
        _vertices.clear();
        _indices.clear();
        return;
    }
    OnDraw2D(_vertices, _indices, _batches);
    _vertices.clear();
    _indices.clear();
    _batches.clear();
}

Image Renderer::ReadPixels()
{
    // Pending draws must reach the backend before reading; outside a frame, EndFrame has already
    // flushed them.
    if (_inFrame)
    {
        Flush3D();
        Flush2D();
    }
    return OnReadPixels();
}
} // namespace engine
