/*
 * Records the batches, draws and pass names of a frame instead of drawing them. The lists are
 * cleared when a frame begins, not when it ends, so they can be read between frames.
 */
#include "engine/render/null/null_renderer.h"

namespace engine
{
NullRenderer::NullRenderer() { CreateDefaults(); }

void NullRenderer::OnBeginFrame(int, int, const glm::vec4&)
{
    _lastBatches.clear();
    _lastDraws.clear();
    _passes.clear();
    _lastBillboards = 0;
}

void NullRenderer::OnDraw3D(const Pass3D& pass)
{
    _lastDraws.insert(_lastDraws.end(), pass.draws.begin(), pass.draws.end());
    _passes.push_back("3d");
    _lastCamera = pass.camera;
    _lastLighting = pass.lighting;
    // Four vertices make one quad, so 12 count as 3 billboards.
    _lastBillboards += static_cast<int>(pass.billboardVertices.size() / 4);
}

void NullRenderer::OnDraw2D(const std::vector<Vertex2D>&, const std::vector<std::uint32_t>&,
                            const std::vector<Batch2D>& batches)
{
    _lastBatches.insert(_lastBatches.end(), batches.begin(), batches.end());
    _passes.push_back("2d");
}
} // namespace engine
