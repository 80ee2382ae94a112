// The shared renderer logic (batching, ordering, culling, resource checks), seen through the null backend.
#include "engine/core/log.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/procedural_mesh.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::NullRenderer;
using engine::Quad2D;

// The rectangle is the same for every quad, so in the batching test only the texture, clip or
// stencil can start a new batch.
Quad2D QuadWith(engine::TextureId texture)
{
    Quad2D q;
    q.rect = {0, 0, 10, 10};
    q.texture = texture;
    return q;
}

class RendererTest : public ::testing::Test
{
protected:
    // The renderer must stay declared first: members are initialised in declaration order, and the
    // ids below come from calls on it.
    NullRenderer renderer;
    engine::TextureId a = renderer.CreateTexture(4, 4, engine::TextureFormat::Rgba8, nullptr);
    engine::TextureId b = renderer.CreateTexture(4, 4, engine::TextureFormat::Alpha8, nullptr);
    engine::MeshId box = renderer.CreateMesh(engine::ProceduralMesh::Box({1, 1, 1}, glm::vec4(1)));
};

TEST_F(RendererTest, QuadsBatchUntilTextureClipOrStencilChangesAndKeepTheirOrder)
{
    renderer.BeginFrame(100, 100, glm::vec4(0));
    renderer.DrawQuad(QuadWith(a));
    renderer.DrawQuad(QuadWith(a));
    renderer.DrawQuad(QuadWith(b));
    renderer.DrawQuad(QuadWith(a)); // back to a: a new batch, or b would be drawn over it
    renderer.SetClipRect(engine::Rect{0, 0, 50, 50});
    renderer.DrawQuad(QuadWith(a));
    renderer.SetClipRect(engine::Rect{0, 0, 50, 50}); // same clip: same batch
    renderer.DrawQuad(QuadWith(a));
    renderer.SetStencil(engine::StencilState::Test(1));
    renderer.DrawQuad(QuadWith(a));
    renderer.EndFrame();

    const auto& batches = renderer.LastBatches();
    ASSERT_EQ(batches.size(), 5u);
    struct Expect
    {
        engine::TextureId texture;
        std::uint32_t indices;
        bool clipped;
        std::uint8_t stencilRef;
    };
    // A quad adds six indices, so 12 means two quads were merged. The seven quads group as a+a, b,
    // a, then a+a under the clip, then a with the stencil test. The last row is still clipped
    // because setting the stencil leaves the clip rectangle in place.
    const Expect expected[] = {
        {a, 12, false, 0}, {b, 6, false, 0}, {a, 6, false, 0}, {a, 12, true, 0}, {a, 6, true, 1}};
    // Running sum of the index counts, which gives expected starts of 0, 12, 18, 24 and 36. A gap,
    // an overlap or a reordered batch breaks the match.
    std::uint32_t next = 0;
    for (std::size_t i = 0; i < batches.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(batches[i].texture, expected[i].texture);
        EXPECT_EQ(batches[i].indexCount, expected[i].indices);
        EXPECT_EQ(batches[i].firstIndex, next) << "batches must follow each other in submission order";
        EXPECT_EQ(batches[i].clipped, expected[i].clipped);
        EXPECT_EQ(batches[i].stencil.ref, expected[i].stencilRef);
        next += batches[i].indexCount;
    }
    EXPECT_EQ(renderer.Stats().quads, 7);
    EXPECT_EQ(renderer.Stats().batches2D, 5);
}

TEST_F(RendererTest, OpaqueMeshesDrawFirstThenTransparentOnesFarToNear)
{
    engine::PerspectiveCamera camera; // looking down -z from the origin
    renderer.BeginFrame(100, 100, glm::vec4(0));
    renderer.SetCamera(camera);
    engine::Material glass{engine::MaterialKind::UnlitTransparent};
    engine::Material rock{engine::MaterialKind::Lit};
    // The translation is stored in the fourth column of a glm matrix, which is why world[3].z
    // below identifies each draw by its depth.
    auto at = [](float z) { return glm::translate(glm::mat4(1.0f), {0, 0, z}); };
    // Glass and rock are mixed and out of depth order on purpose, so the expected result cannot
    // come from plain submission order.
    renderer.DrawMesh(box, glass, at(-2));
    renderer.DrawMesh(box, rock, at(-3));
    renderer.DrawMesh(box, glass, at(-9));
    renderer.DrawMesh(box, glass, at(-5));
    renderer.DrawMesh(box, rock, at(-1));
    renderer.EndFrame();

    const auto& draws = renderer.LastDraws();
    ASSERT_EQ(draws.size(), 5u);
    // The two rocks keep the order they were submitted in, -3 before -1, although the second is
    // nearer. The glass follows, sorted from -9 to -2, since blending needs the farther surface
    // drawn first.
    const float expectedZ[] = {-3, -1, -9, -5, -2};
    for (std::size_t i = 0; i < draws.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(draws[i].world[3].z, expectedZ[i]);
    }
    // A box has six faces of two triangles each, so five boxes give 60.
    EXPECT_EQ(renderer.Stats().triangles, 5 * 12);
}

TEST_F(RendererTest, MeshesOnLayersTheCameraDoesNotSeeAreCulled)
{
    engine::PerspectiveCamera camera;
    // The mask holds one bit per layer. With only bit 3 set, the mesh on layer 3 is drawn, while
    // the mesh on layer 4 and the billboard on layer 0 make up the two culled draws.
    camera.cullingMask = 1u << 3;
    renderer.BeginFrame(100, 100, glm::vec4(0));
    renderer.SetCamera(camera);
    renderer.DrawMesh(box, {}, glm::mat4(1.0f), 3);
    renderer.DrawMesh(box, {}, glm::mat4(1.0f), 4);
    engine::Billboard spark;
    renderer.DrawBillboards(std::span(&spark, 1), 0, engine::BlendMode::Additive, 0);
    renderer.EndFrame();
    EXPECT_EQ(renderer.LastDraws().size(), 1u);
    EXPECT_EQ(renderer.Stats().culled, 2);
    EXPECT_EQ(renderer.Stats().billboards, 0);
}

TEST_F(RendererTest, BadResourceUseIsLoggedAndIgnored)
{
    // The capture has to exist before the first bad call, or that call's message would not be
    // recorded.
    engine::LogCapture log;
    engine::MeshData broken = engine::ProceduralMesh::Quad(1, 1, glm::vec4(1));
    // A single quad has far fewer than 100 vertices, so index 99 points past them. The mesh is
    // refused and the returned id is 0.
    broken.indices.push_back(99);
    EXPECT_EQ(renderer.CreateMesh(broken), 0u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "mesh"));

    struct Case
    {
        const char* what;
        std::function<void()> call;
        const char* fragment;
    };
    // 64 bytes are a full 4 by 4 image at four bytes per pixel, so the update cases fail because
    // of their region or row length and not for want of data.
    const std::uint8_t pixels[64] = {};
    const glm::vec4 colors[3] = {};
    // In the first row an update at x 2 with width 3 ends at 5, past the texture's width of 4. In
    // the second the source rows are 2 long but 3 are to be copied. The last row relies on no
    // frame having been begun yet in this test.
    const Case cases[] = {
        {"update past the right edge", [&] { renderer.UpdateTexture(a, 2, 0, 3, 1, pixels); }, "outside"},
        {"source rows shorter than the update", [&] { renderer.UpdateTexture(a, 0, 0, 3, 2, pixels, 2); }, "outside"},
        {"update of a destroyed texture", [&] { renderer.UpdateTexture(12345, 0, 0, 1, 1, pixels); }, "unknown"},
        {"zero-sized texture", [&] { renderer.CreateTexture(0, 4, engine::TextureFormat::Rgba8, nullptr); }, "size"},
        {"colour count other than the vertex count", [&] { renderer.UpdateMeshColors(box, colors); }, "count"},
        {"quad outside a frame", [&] { renderer.DrawQuad(QuadWith(a)); }, "outside BeginFrame"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Several cases look for the same word, so a message left from an earlier case would let a
        // later one pass.
        log.Clear();
        c.call();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.fragment));
    }

    // The count is taken before the three destroy calls, of which just one may lower it.
    std::size_t textures = renderer.TextureCount();
    renderer.DestroyTexture(a);
    renderer.DestroyTexture(a); // a second destroy is harmless
    renderer.DestroyTexture(0); // the built-in white texture stays
    EXPECT_EQ(renderer.TextureCount(), textures - 1);
    // From here a and box hold ids of destroyed resources. The frame must still run to its end,
    // counting one skipped mesh and one skipped quad.
    renderer.DestroyMesh(box);
    renderer.BeginFrame(100, 100, glm::vec4(0));
    renderer.DrawMesh(box, {}, glm::mat4(1.0f));
    renderer.DrawQuad(QuadWith(a));
    renderer.EndFrame();
    EXPECT_EQ(renderer.Stats().skipped, 2) << "draws of destroyed resources are skipped, not drawn";
    EXPECT_TRUE(renderer.LastDraws().empty());
}

TEST_F(RendererTest, SwitchingBetween3DAnd2DKeepsSubmissionOrder)
{
    renderer.BeginFrame(100, 100, glm::vec4(0));
    renderer.DrawBackground(glm::vec4(1), glm::vec4(0));
    renderer.DrawMesh(box, {}, glm::mat4(1.0f));
    // Both quads use texture a and would share a batch if they were adjacent. The mesh between
    // them has to end the 2D pass, or the second quad would be drawn before that mesh.
    renderer.DrawQuad(QuadWith(a));
    renderer.DrawMesh(box, {}, glm::mat4(1.0f));
    renderer.DrawQuad(QuadWith(a));
    renderer.EndFrame();
    EXPECT_EQ(renderer.Passes(), (std::vector<std::string>{"background", "3d", "2d", "3d", "2d"}));
    // One call for the background, one for each of the two meshes and one for each of the two
    // quads.
    EXPECT_EQ(renderer.Stats().drawCalls, 5);
}
} // namespace
