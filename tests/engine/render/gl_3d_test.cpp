// The 3D pass on the offscreen GL driver: every procedural shape, the three materials, particles, culling.
#include "engine/render/particle_system.h"
#include "engine/render/procedural_mesh.h"
#include "gl_fixture.h"

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace render_test
{
namespace
{
using engine::Material;
using engine::MaterialKind;
using engine::ProceduralMesh;

// Weighted brightness from 0 to 255 that favours green and ignores alpha. Integer division rounds
// down: pure red gives 765 / 10 = 76.
int Luma(glm::ivec4 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// Builds a model matrix that scales first and then moves, so the scale does not affect the
// position. It shares its name with the fixture's pixel reader; the argument types tell them
// apart.
glm::mat4 At(glm::vec3 p, float scale = 1.0f)
{
    return glm::scale(glm::translate(glm::mat4(1.0f), p), glm::vec3(scale));
}

// Meshes and textures live in a renderer shared by the suite, so each test lists the ids it
// creates and TearDown returns them. Anything created directly on the renderer must be added to
// the lists by hand.
class Gl3DTest : public GlFixture
{
protected:
    void TearDown() override
    {
        for (engine::MeshId id : meshes)
        {
            renderer->DestroyMesh(id);
        }
        for (engine::TextureId id : textures)
        {
            renderer->DestroyTexture(id);
        }
    }
    engine::MeshId Mesh(const engine::MeshData& data)
    {
        engine::MeshId id = renderer->CreateMesh(data);
        EXPECT_NE(id, 0u);
        meshes.push_back(id);
        return id;
    }
    // Projects a world point to a whole pixel, dropping depth and the fraction. The result counts
    // y from the bottom, as the pixel reader expects.
    glm::ivec2 Screen(const engine::PerspectiveCamera& camera, glm::vec3 world)
    {
        glm::vec3 s = camera.WorldToScreenPoint(world);
        return {static_cast<int>(s.x), static_cast<int>(s.y)};
    }
    std::vector<engine::MeshId> meshes;
    std::vector<engine::TextureId> textures;
};
} // namespace

// Draws everything in one frame and finds the probe pixels by projecting the same world positions
// used for drawing, so moving the camera or an object moves its probe as well.
TEST_F(Gl3DTest, SceneOfShapesIsLitFromTheUpperLeftAndCulledByLayer)
{
    const glm::vec4 background{0.04f, 0.06f, 0.15f, 1.0f};
    engine::PerspectiveCamera camera;
    camera.position = {0, 7, 11};
    camera.fieldOfView = 50;
    camera.viewport = {Width, Height};
    camera.LookAt({0, 0, 0});
    // Clears bit 7 only, so layer 7 is the one layer this camera does not draw.
    camera.cullingMask = ~(1u << 7);

    engine::SurfaceNoise terrain{0.35f, 0.35f, 3, 3, {0.25f, 0.35f, 0.2f, 1}, {0.55f, 0.5f, 0.35f, 1}};
    engine::MeshId ground = Mesh(ProceduralMesh::GroundPlane(16, 40, terrain));
    // The radius of 1.5 is used again below to measure the planet on screen; change both together.
    engine::MeshId planet = Mesh(ProceduralMesh::Icosphere(3, 1.5f, glm::vec4(0.9f, 0.9f, 0.9f, 1)));
    engine::SurfaceNoise rocky{0.12f, 2.0f, 3, 9, {0.35f, 0.3f, 0.3f, 1}, {0.8f, 0.7f, 0.6f, 1}};
    engine::MeshId rock = Mesh(ProceduralMesh::Icosphere(1, 0.6f, rocky));
    engine::MeshId box = Mesh(ProceduralMesh::Box({1.2f, 1.2f, 1.2f}, {0.9f, 0.5f, 0.4f, 1}));
    engine::MeshId cylinder = Mesh(ProceduralMesh::Cylinder(0.5f, 1.6f, 16, {0.4f, 0.6f, 0.9f, 1}));
    engine::MeshId cone = Mesh(ProceduralMesh::Cone(0.6f, 1.5f, 12, {0.95f, 0.8f, 0.3f, 1}));
    engine::MeshId torus = Mesh(ProceduralMesh::Torus(0.6f, 0.22f, 24, 10, {0.7f, 0.4f, 0.9f, 1}));
    engine::MeshId ring = Mesh(ProceduralMesh::Ring(2.1f, 2.6f, 48, {1.0f, 0.85f, 0.3f, 0.5f}));
    engine::MeshId spriteQuad = Mesh(ProceduralMesh::Quad(1, 1, glm::vec4(1)));
    // Strong red, so that it would stand out if the layer mask failed to hide it.
    engine::MeshId hidden = Mesh(ProceduralMesh::Box({2, 2, 2}, {1, 0, 0, 1}));
    const std::uint8_t magenta[4] = {255, 0, 255, 255};
    engine::TextureId spriteTexture = renderer->CreateTexture(1, 1, engine::TextureFormat::Rgba8, magenta);
    // Created without a helper, so it has to be listed here for TearDown to free it.
    textures.push_back(spriteTexture);

    engine::ParticleSettings sparks;
    sparks.burst = 40;
    sparks.rate = 0;
    sparks.speedMin = 0.5f;
    sparks.speedMax = 1.5f;
    sparks.gravity = {0, -1, 0};
    sparks.sizeStart = 0.35f;
    sparks.sizeEnd = 0.1f;
    sparks.colorStart = {1.0f, 0.6f, 0.2f, 1};
    sparks.colorEnd = {1.0f, 0.2f, 0.1f, 0};
    engine::ParticleSystem particles(sparks);
    particles.Play();
    // Ten steps of 0.03 s let the burst age 0.3 s, so the particles have moved apart before they
    // are drawn.
    for (int i = 0; i < 10; ++i)
    {
        particles.Update(0.03f, {2.4f, 4.2f, 0.0f});
    }
    std::vector<engine::Billboard> billboards;
    particles.AppendBillboards(billboards);
    // Without particles the averaged position below would stay at the origin and the probe would
    // look at the planet instead.
    ASSERT_FALSE(billboards.empty());

    glm::vec3 planetAt{0, 1, 0};
    glm::vec3 spriteAt{-2.2f, 3.6f, 0};
    glm::vec3 hiddenAt{0, -0.2f, 4.5f};
    renderer->BeginFrame(Width, Height, background);
    renderer->SetCamera(camera);
    renderer->SetLighting({});
    renderer->DrawMesh(ground, {}, At({0, -1.2f, 0}));
    renderer->DrawMesh(planet, {}, At(planetAt));
    renderer->DrawMesh(rock, {MaterialKind::Lit, glm::vec4(1), true}, At({1.8f, -0.6f, 3.2f}));
    renderer->DrawMesh(box, {}, glm::rotate(At({-3, 0, 2.5f}), 0.6f, glm::vec3(0, 1, 0)));
    renderer->DrawMesh(cylinder, {MaterialKind::Lit, glm::vec4(1), false}, At({3, -0.2f, 2.5f}));
    renderer->DrawMesh(cone, {}, At({-3, -1.0f, -2}));
    renderer->DrawMesh(torus, {}, glm::rotate(At({3, 0, -2}), 1.1f, glm::vec3(1, 0, 0)));
    // The last argument puts the box on layer 7, which the camera's mask excludes.
    renderer->DrawMesh(hidden, {}, At(hiddenAt), 7);
    Material glow{MaterialKind::UnlitTransparent};
    renderer->DrawMesh(ring, glow, glm::rotate(At(planetAt), 0.35f, glm::vec3(0, 0, 1)));
    Material sprite{MaterialKind::Sprite};
    sprite.texture = spriteTexture;
    renderer->DrawMesh(spriteQuad, sprite, glm::rotate(At(spriteAt, 0.8f), 0.9f, glm::vec3(0, 1, 0)));
    renderer->DrawBillboards(billboards, 0, engine::BlendMode::Additive);
    renderer->EndFrame();
    engine::Image image = renderer->ReadPixels();
    window->Swap();
    EXPECT_TRUE(image.WritePng(OutputPath("render_3d.png")));
    // Exactly one: the box on layer 7 is skipped and none of the other draws may be.
    EXPECT_EQ(renderer->Stats().culled, 1);

    glm::ivec2 centre = Screen(camera, planetAt);
    // Stepping along the camera's right axis keeps the offset parallel to the screen, so the
    // distance in pixels is the planet's apparent radius.
    float radius = glm::length(glm::vec2(Screen(camera, planetAt + camera.Right() * 1.5f) - centre));
    // Offsets of 0.45 on both axes lie 0.64 of the radius from the centre, well inside the disc,
    // so neither probe can slip onto the background.
    glm::ivec2 lit = centre + glm::ivec2(glm::vec2(-0.45f, 0.45f) * radius);
    glm::ivec2 shaded = centre + glm::ivec2(glm::vec2(0.45f, -0.45f) * radius);
    EXPECT_GT(Luma(At(image, lit.x, lit.y)), Luma(At(image, shaded.x, shaded.y)) + 40)
        << "the side towards the light must be clearly brighter: lit " << Describe(At(image, lit.x, lit.y))
        << ", shaded " << Describe(At(image, shaded.x, shaded.y));
    // The clear colour has a brightness of about 15, so 60 can only come from something drawn
    // there.
    EXPECT_GT(Luma(At(image, centre.x, centre.y)), 60) << "the planet is missing at its projected centre";

    glm::ivec2 spritePixel = Screen(camera, spriteAt);
    // White vertex colour times the magenta texel must arrive unshaded; lighting would pull the
    // channels below 255.
    EXPECT_TRUE(Near(At(image, spritePixel.x, spritePixel.y), {255, 0, 255}, 8)) << "sprite faces the camera";

    // The particles scatter, so the probe aims at their average position rather than at a single
    // one.
    glm::vec3 sparksCentre{0.0f};
    for (const engine::Billboard& b : billboards)
    {
        sparksCentre += b.position / static_cast<float>(billboards.size());
    }
    glm::ivec2 sparksPixel = Screen(camera, sparksCentre);
    glm::ivec4 spark = At(image, sparksPixel.x, sparksPixel.y);
    EXPECT_GT(Luma(spark), 150) << "particles missing over the sky: " << Describe(spark);

    glm::ivec2 hiddenPixel = Screen(camera, hiddenAt);
    glm::ivec4 there = At(image, hiddenPixel.x, hiddenPixel.y);
    // All three channels are checked because red alone could also come from the ground or another
    // object.
    EXPECT_FALSE(there.r > 200 && there.g < 60 && there.b < 60) << "a culled layer was drawn: " << Describe(there);

    // The ring passes in front of the background beside the planet: blended, neither background nor solid.
    glm::ivec2 ringPixel = Screen(camera, planetAt + glm::vec3(glm::rotate(glm::mat4(1.0f), 0.35f, glm::vec3(0, 0, 1)) *
                                                               glm::vec4(-2.35f, 0, 0, 1)));
    // The point 2.35 from the centre is midway between the ring's radii of 2.1 and 2.6, and it
    // gets the same 0.35 tilt as the drawn ring.
    glm::ivec4 ringColor = At(image, ringPixel.x, ringPixel.y);
    // Half-transparent red of 255 over the clear colour's 10 gives about 133. A missing ring would
    // fall below 100 and an opaque one would exceed 230.
    EXPECT_GT(ringColor.r, 100) << Describe(ringColor);
    EXPECT_LT(ringColor.r, 230) << Describe(ringColor);
}

// Draws one quad twice with the same mesh id and replaces its vertex colours in between, so the
// second frame shows whether the new colours reached the GPU.
TEST_F(Gl3DTest, DynamicMeshColoursAreReuploaded)
{
    engine::PerspectiveCamera camera;
    camera.position = {0, 0, 5};
    camera.viewport = {Width, Height};
    engine::MeshData quad = ProceduralMesh::Quad(4, 4, {1, 0, 0, 1});
    engine::MeshId id = renderer->CreateMesh(quad, engine::MeshUsage::Dynamic);
    meshes.push_back(id);
    engine::Material unlit{MaterialKind::UnlitTransparent};
    // Renders a full frame and returns only the centre pixel, which the 4 x 4 quad covers. Reading
    // comes before the swap here too.
    auto draw = [&]
    {
        renderer->BeginFrame(Width, Height, {0, 0, 0, 1});
        renderer->SetCamera(camera);
        renderer->DrawMesh(id, unlit, glm::mat4(1.0f));
        renderer->EndFrame();
        engine::Image image = renderer->ReadPixels();
        window->Swap();
        return At(image, Width / 2, Height / 2);
    };
    EXPECT_TRUE(Near(draw(), {255, 0, 0}));
    // One colour per vertex, so the count is taken from the mesh data and not written out.
    std::vector<glm::vec4> blue(quad.VertexCount(), glm::vec4(0, 0, 1, 1));
    renderer->UpdateMeshColors(id, blue);
    EXPECT_TRUE(Near(draw(), {0, 0, 255}));
}

TEST_F(Gl3DTest, EsContextDrawsTheSamePixelsAsTheDesktopOne)
{
    // Takes the renderer and window as parameters so both contexts run identical calls. The mesh
    // is created and destroyed inside, because an id belongs to its own renderer and TearDown only
    // knows the shared one.
    auto scene = [](engine::Renderer& r, engine::GlWindow& w)
    {
        engine::MeshId box = r.CreateMesh(ProceduralMesh::Box({1, 1, 1}, {0.8f, 0.6f, 0.4f, 1}));
        engine::PerspectiveCamera camera;
        camera.position = {2, 2, 3};
        camera.viewport = {Width, Height};
        camera.LookAt({0, 0, 0});
        r.BeginFrame(Width, Height, {0.1f, 0.1f, 0.2f, 1});
        r.SetCamera(camera);
        r.DrawMesh(box, {}, glm::mat4(1.0f));
        engine::Quad2D panel;
        panel.rect = {40, 40, 200, 120};
        panel.cornerRadius = 24;
        panel.color = {0.12f, 0.16f, 0.29f, 0.94f};
        r.DrawQuad(panel);
        r.EndFrame();
        engine::Image image = r.ReadPixels();
        w.Swap();
        r.DestroyMesh(box);
        return image;
    };
    // Drawn and read back before the second window exists, so the two contexts never have to take
    // turns.
    engine::Image desktop = scene(*renderer, *window);

    engine::WindowOptions options;
    // The same size as the shared window, or the two images could not be compared element by
    // element.
    options.width = Width;
    options.height = Height;
    options.hidden = true;
    options.onlyEs = true;
    std::string esError;
    std::unique_ptr<engine::GlWindow> esWindow = engine::GlWindow::Create(options, esError);
    ASSERT_TRUE(esWindow) << esError;
    // If a desktop context came back here, the test would compare desktop GL with itself and pass
    // for nothing.
    ASSERT_TRUE(esWindow->IsEs());
    std::unique_ptr<engine::GlRenderer> es = engine::GlRenderer::Create(*esWindow, esError);
    ASSERT_TRUE(es) << esError;
    engine::Image mobile = scene(*es, *esWindow);
    // The renderer was made from the window, so it goes first, the same order as in the fixture.
    es.reset();
    esWindow.reset();

    // Fatal, because the loop indexes both images by the desktop one's size.
    ASSERT_EQ(mobile.rgba.size(), desktop.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < desktop.rgba.size(); ++i)
    {
        // Counts single channel values, not pixels, and tolerates a difference of 2 for rounding
        // between the contexts.
        differing += std::abs(desktop.rgba[i] - mobile.rgba[i]) > 2 ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << "GL 3.3 core and ES 3.0 must draw alike";
    // Two empty frames would also match. The clear colour's brightness is only about 28 and the
    // panel does not reach the centre, so a value above 60 means the box was drawn.
    EXPECT_GT(Luma(At(desktop, Width / 2, Height / 2)), 60) << "the box is missing";
}
} // namespace render_test
