// The render test scene drawn through the RenderSystem on the offscreen GL driver, screenshot included.
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/scene/camera.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/showcase.h"
#include "gl_fixture.h"

#include <filesystem>

namespace render_test
{
// Runs whole engine frames rather than calling the renderer directly: first frames that present
// themselves, then a screenshot, then one frame held back for reading.
TEST_F(GlFixture, ShowcaseSceneDrawsThroughTheRenderSystemAndScreenshots)
{
    engine::Engine engine;
    engine::RenderSystem system(engine, *renderer, {Width, Height});
    system.SetPresent([] { window->Swap(); });
    std::filesystem::path path = OutputPath("render_showcase.png");
    // A picture left by an earlier run would satisfy the existence check below.
    std::filesystem::remove(path);
    {
        // The inner scope ends the showcase's life before the mesh count is checked, while the
        // engine and render system it uses still exist.
        engine::Showcase showcase(engine.Scenes().Current(), *renderer, system);
        // Half a second of frames gives the particles time to appear before they are counted.
        for (int i = 0; i < 30; ++i)
        {
            engine.Frame(1.0 / 60.0);
        }
        // The request is only noted here; the next frame writes the file.
        system.RequestScreenshot(path);
        engine.Frame(1.0 / 60.0);
        ASSERT_TRUE(std::filesystem::exists(path)) << "no screenshot written";

        engine::Camera* camera = system.MainCamera();
        ASSERT_NE(camera, nullptr);
        glm::vec3 planet = camera->WorldToScreenPoint({0, engine::Showcase::PlanetY, 0});
        // After a swap the back buffer is undefined: draw one more frame and read it before presenting.
        system.SetPresent(nullptr);
        engine.Frame(1.0 / 60.0);
        engine::Image frame = renderer->ReadPixels();
        // Presenting was switched off for that frame, so the swap is done by hand once the pixels
        // are read.
        window->Swap();
        glm::ivec4 centre = At(frame, static_cast<int>(planet.x), static_cast<int>(planet.y));
        EXPECT_GT(centre.r + centre.g + centre.b, 150) << "planet missing: " << Describe(centre);
        EXPECT_TRUE(Near(At(frame, Width / 2, 30), {0x1E, 0x2A, 0x4A}, 12)) << "panel missing";
        EXPECT_EQ(renderer->Stats().culled, 0);
        EXPECT_GT(renderer->Stats().billboards, 10) << "the looping sparks are drawn";
    }
    // The renderer is shared by the suite, so zero also requires that no earlier test left a mesh
    // behind.
    EXPECT_EQ(renderer->MeshCount(), 0u) << "the showcase gives its meshes back";
}
} // namespace render_test
