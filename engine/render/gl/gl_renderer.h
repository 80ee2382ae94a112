// The GL backend: one code path for OpenGL 3.3 core and OpenGL ES 3.0 (only the shader version line differs).
#pragma once

#include "engine/render/gl/gl_functions.h"
#include "engine/render/renderer.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace engine
{
class GlWindow;

class GlRenderer : public Renderer
{
public:
    // Draws into the window's context (made current as needed); the renderer must go before its window.
    // Null with the reason in `error` when entry points or shaders fail.
    static std::unique_ptr<GlRenderer> Create(GlWindow& window, std::string& error);
    ~GlRenderer() override;

    // Waits until the device has drawn everything submitted (benchmarks time whole frames with it).
    void Finish();

protected:
    bool OnCreateTexture(TextureId id, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels) override;
    void OnUpdateTexture(TextureId id, int x, int y, int width, int height, TextureFormat format,
                         const std::uint8_t* pixels, int sourceRowPixels) override;
    void OnDestroyTexture(TextureId id) override;
    bool OnCreateMesh(MeshId id, const MeshData& data, MeshUsage usage) override;
    void OnUpdateMeshColors(MeshId id, std::span<const glm::vec4> colors) override;
    void OnDestroyMesh(MeshId id) override;
    void OnBeginFrame(int width, int height, const glm::vec4& clearColor) override;
    void OnDrawBackground(const glm::vec4& top, const glm::vec4& bottom) override;
    void OnDraw3D(const Pass3D& pass) override;
    void OnDraw2D(const std::vector<Vertex2D>& vertices, const std::vector<std::uint32_t>& indices,
                  const std::vector<Batch2D>& batches) override;
    void OnEndFrame() override;
    Image OnReadPixels() override;

private:
    struct Program
    {
        GLuint id = 0;
        GLint world = -1, viewProj = -1, normalMatrix = -1, tint = -1, lightDir = -1, lightColor = -1, ambient = -1,
              flat = -1, texture = -1, cameraRight = -1, cameraUp = -1, alphaClip = -1;
    };
    struct GlMesh
    {
        GLuint vao = 0, vertexBuffer = 0, colorBuffer = 0, indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    struct Stream
    {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    };

    GlRenderer() = default;
    bool Init(bool es, std::string& error);
    bool Build(Program& program, const char* vertex, const char* fragment, std::string& error);
    void BindTexture(TextureId id);
    void SetBlend(BlendMode blend);
    void DrawStream(Stream& stream, const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                    std::size_t indexCount);

    GlWindow* _window = nullptr;
    GlFunctions _gl;
    std::string _versionLine;
    Program _lit, _unlit, _sprite, _billboard, _ui;
    Stream _billboardStream, _uiStream;
    std::unordered_map<TextureId, GLuint> _textures;
    std::unordered_map<MeshId, GlMesh> _meshes;
    glm::ivec2 _size{0, 0};
};
} // namespace engine
