// Window and context creation on the offscreen driver.
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/testing/offscreen_gl.h"

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
#include <SDL.h>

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

namespace
{
// Nothing waits for a real display on the offscreen driver: unless each swap waits for its frame, the software
// renderer queues frames (and every frame's streamed vertices) faster than it draws them, without end. A fence
// put in after the frame must be signalled once Swap returns.
TEST(GlWindowTest, OffscreenSwapReturnsOnlyOnceTheFrameIsDrawn)
{
    engine::testing::OffscreenGl gl = engine::testing::OffscreenGl::Create(512, 512);
    ASSERT_TRUE(gl.Ready()) << gl.error;
    EXPECT_TRUE(gl.window->FinishesEachFrame());
    EXPECT_FALSE(gl.window->Vsync()) << "the offscreen driver has no display to wait for";
    const auto fenceSync = reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync"));
    const auto clientWaitSync = reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync"));
    const auto deleteSync = reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"));
    ASSERT_TRUE(fenceSync && clientWaitSync && deleteSync);
    for (int frame = 0; frame < 4; ++frame)
    {
        SCOPED_TRACE(frame);
        // A frame that takes the software renderer a while: many blended, rounded full-screen quads.
        gl.renderer->BeginFrame(512, 512, {0.1f, 0.1f, 0.2f, 1});
        for (int q = 0; q < 300; ++q)
        {
            engine::Quad2D quad;
            quad.rect = {0, 0, 512, 512};
            quad.color = {1, static_cast<float>(q % 7) / 7.0f, static_cast<float>(frame) / 4.0f, 0.05f};
            quad.cornerRadius = 40;
            gl.renderer->DrawQuad(quad);
        }
        gl.renderer->EndFrame();
        GLsync fence = fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        gl.window->Swap();
        // No flush and no waiting: only a frame already drawn passes.
        const GLenum state = clientWaitSync(fence, 0, 0);
        deleteSync(fence);
        EXPECT_TRUE(state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED) << std::hex << state;
    }
    gl.Reset();
}
} // namespace
