// Window and context creation on the offscreen driver.
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/testing/offscreen_gl.h"

#include <gtest/gtest.h>

namespace
{
TEST(GlWindowTest, ContextComesUpWithAndWithoutMultisampling)
{
    struct Case
    {
        const char* what;
        int samples;
        bool onlyEs;
    };
    const Case cases[] = {
        {"desktop, no samples", 0, false}, {"desktop, 4 samples", 4, false}, {"ES, 4 samples", 4, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::WindowOptions options;
        options.width = 64;
        options.height = 96;
        options.hidden = true;
        options.msaaSamples = c.samples;
        options.onlyEs = c.onlyEs;
        std::string error;
        auto window = engine::GlWindow::Create(options, error);
        engine::testing::PinLoadedLibraries();
        ASSERT_TRUE(window) << error;
        EXPECT_EQ(window->IsEs(), c.onlyEs);
        EXPECT_TRUE(window->Samples() == c.samples || window->Samples() == 0) << "samples " << window->Samples();
        EXPECT_EQ(window->DrawableSize(), glm::ivec2(64, 96));
        EXPECT_FALSE(window->Version().empty());
        auto renderer = engine::GlRenderer::Create(*window, error);
        ASSERT_TRUE(renderer) << error;
        renderer->BeginFrame(64, 96, {1, 0, 0, 1});
        renderer->EndFrame();
        engine::Image image = renderer->ReadPixels();
        EXPECT_EQ(image.Pixel(10, 10), glm::u8vec4(255, 0, 0, 255)) << "cleared colour read back";
    }
}
} // namespace
