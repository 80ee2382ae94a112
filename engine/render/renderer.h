// The renderer every part of the game draws through. The resource tables, the 3D draw queue, layer culling and the
// 2D batching live here, so the GL backend and the null backend count and order things the same way; a backend
// only turns the flushed passes into device calls.
//
// Frame: BeginFrame, then any mix of DrawBackground, 3D draws and 2D quads, then EndFrame; ReadPixels before the
// window swaps. Everything is drawn in submission order, except that within a run of 3D draws the opaque meshes go
// first and the transparent ones follow far to near.
#pragma once

#include "engine/render/billboard.h"
#include "engine/render/image.h"
#include "engine/render/mesh_data.h"
#include "engine/render/quad.h"
#include "engine/render/render_pass.h"
#include "engine/render/vertex_2d.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine
{
struct RenderStats
{
    int drawCalls = 0;
    int meshDraws = 0;
    int triangles = 0;
    int culled = 0; // meshes and billboard runs on a layer the camera does not see
    int billboards = 0;
    int quads = 0;
    int batches2D = 0;
    int skipped = 0; // draws of unknown meshes or textures
};

class Renderer
{
public:
    virtual ~Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void BeginFrame(int width, int height, const glm::vec4& clearColor);
    void EndFrame();
    bool InFrame() const { return _inFrame; }
    glm::ivec2 FrameSize() const { return _frameSize; }
    // Counts of the frame in progress, or of the last one after EndFrame.
    const RenderStats& Stats() const { return _stats; }

    // Rgba8 takes 4 bytes a pixel, Alpha8 one; rows top first, tightly packed. Null pixels: transparent black.
    TextureId CreateTexture(int width, int height, TextureFormat format, const void* pixels);
    // `pixels` is the sub-rectangle's first pixel; its rows are sourceRowPixels apart (0: width), so a dirty
    // rectangle of a larger CPU image uploads without a copy.
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const void* pixels, int sourceRowPixels = 0);
    void DestroyTexture(TextureId id);
    glm::ivec2 TextureSize(TextureId id) const; // 0 x 0 when unknown; 0 is the built-in white texture
    std::size_t TextureCount() const { return _textures.size(); }

    // 0 with an error logged when the data cannot be drawn.
    MeshId CreateMesh(const MeshData& data, MeshUsage usage = MeshUsage::Static);
    // One colour per vertex of the mesh as created.
    void UpdateMeshColors(MeshId id, std::span<const glm::vec4> colors);
    void DestroyMesh(MeshId id);
    std::size_t MeshCount() const { return _meshes.size(); }

    void SetCamera(const PerspectiveCamera& camera);
    const PerspectiveCamera& Camera() const { return _pass3D.camera; }
    void SetLighting(const Lighting& lighting);
    void DrawMesh(MeshId mesh, const Material& material, const glm::mat4& world, int layer = 0);
    // One batch, one draw call, camera-facing.
    void DrawBillboards(std::span<const Billboard> billboards, TextureId texture, BlendMode blend = BlendMode::Alpha,
                        int layer = 0);

    // Full-window vertical gradient under everything drawn after it.
    void DrawBackground(const glm::vec4& top, const glm::vec4& bottom);
    void DrawQuad(const Quad2D& quad);
    // Scissor for the quads that follow, in 2D pixels; nullopt turns it off.
    void SetClipRect(const std::optional<Rect>& clip);
    void SetStencil(const StencilState& stencil);

    // The back buffer of the frame just drawn, first row at the top. Empty on backends without pixels.
    Image ReadPixels();

protected:
    Renderer() = default;
    // The derived constructor calls this once its device is ready: it creates the white texture.
    void CreateDefaults();

    virtual bool OnCreateTexture(TextureId id, int width, int height, TextureFormat format,
                                 const std::uint8_t* pixels) = 0;
    virtual void OnUpdateTexture(TextureId id, int x, int y, int width, int height, TextureFormat format,
                                 const std::uint8_t* pixels, int sourceRowPixels) = 0;
    virtual void OnDestroyTexture(TextureId id) = 0;
    virtual bool OnCreateMesh(MeshId id, const MeshData& data, MeshUsage usage) = 0;
    virtual void OnUpdateMeshColors(MeshId id, std::span<const glm::vec4> colors) = 0;
    virtual void OnDestroyMesh(MeshId id) = 0;
    virtual void OnBeginFrame(int width, int height, const glm::vec4& clearColor) = 0;
    virtual void OnDrawBackground(const glm::vec4& top, const glm::vec4& bottom) = 0;
    virtual void OnDraw3D(const Pass3D& pass) = 0;
    virtual void OnDraw2D(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                          const std::vector<Batch2D>& batches) = 0;
    virtual void OnEndFrame() = 0;
    virtual Image OnReadPixels() = 0;

    TextureId WhiteTexture() const { return _white; }

private:
    struct TextureInfo
    {
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::Rgba8;
    };
    struct MeshInfo
    {
        std::size_t vertexCount = 0;
        std::size_t triangleCount = 0;
    };

    bool RequireFrame(const char* what);
    void Flush3D();
    void Flush2D();
    TextureId Resolve(TextureId id) const { return id == 0 ? _white : id; }

    std::unordered_map<TextureId, TextureInfo> _textures;
    std::unordered_map<MeshId, MeshInfo> _meshes;
    std::uint32_t _nextId = 1;
    TextureId _white = 0;

    bool _inFrame = false;
    glm::ivec2 _frameSize{0, 0};
    RenderStats _stats;

    Pass3D _pass3D;
    std::vector<MeshDraw> _transparent;

    std::vector<Vertex2D> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<Batch2D> _batches;
    std::optional<Rect> _clip;
    StencilState _stencil;
};
} // namespace engine
