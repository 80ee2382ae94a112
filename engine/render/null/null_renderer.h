// The renderer for headless runs: keeps the shared bookkeeping and counts, draws nothing.
#pragma once

#include "engine/render/renderer.h"

#include <string>
#include <vector>

namespace engine
{
class NullRenderer : public Renderer
{
public:
    NullRenderer();

    int FramesEnded() const { return _framesEnded; }
    // Every 2D batch and 3D pass the backend was handed, for tests of ordering and state changes.
    const std::vector<Batch2D>& LastBatches() const { return _lastBatches; }
    const std::vector<MeshDraw>& LastDraws() const { return _lastDraws; }
    // The passes of the current (or last) frame in the order the backend got them: "background", "3d", "2d".
    const std::vector<std::string>& Passes() const { return _passes; }
    // Camera and light of the last 3D pass.
    const PerspectiveCamera& LastCamera() const { return _lastCamera; }
    const Lighting& LastLighting() const { return _lastLighting; }
    int LastBillboardCount() const { return _lastBillboards; }

protected:
    bool OnCreateTexture(TextureId, int, int, TextureFormat, const std::uint8_t*) override { return true; }
    void OnUpdateTexture(TextureId, int, int, int, int, TextureFormat, const std::uint8_t*, int) override {}
    void OnDestroyTexture(TextureId) override {}
    bool OnCreateMesh(MeshId, const MeshData&, MeshUsage) override { return true; }
    void OnUpdateMeshColors(MeshId, std::span<const glm::vec4>) override {}
    void OnDestroyMesh(MeshId) override {}
    void OnBeginFrame(int, int, const glm::vec4&) override;
    void OnDrawBackground(const glm::vec4&, const glm::vec4&) override { _passes.push_back("background"); }
    void OnDraw3D(const Pass3D& pass) override;
    void OnDraw2D(const std::vector<Vertex2D>&, const std::vector<std::uint32_t>&,
                  const std::vector<Batch2D>& batches) override;
    void OnEndFrame() override { ++_framesEnded; }
    Image OnReadPixels() override { return {}; }

private:
    int _framesEnded = 0;
    std::vector<Batch2D> _lastBatches;
    std::vector<MeshDraw> _lastDraws;
    std::vector<std::string> _passes;
    PerspectiveCamera _lastCamera;
    Lighting _lastLighting;
    int _lastBillboards = 0;
};
} // namespace engine
