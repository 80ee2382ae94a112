// Window and context creation on the offscreen driver.
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/testing/offscreen_gl.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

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
// Resident memory of this process, from the kernel's page count.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// Nothing waits for a real display on the offscreen driver: unless each swap waits for its frame, the software
// renderer keeps every frame's streamed vertices (megabytes in a game frame) queued and never lets them go.
TEST(GlWindowTest, OffscreenFramesDoNotPileUpUnfinished)
{
    engine::testing::OffscreenGl gl = engine::testing::OffscreenGl::Create(256, 256);
    ASSERT_TRUE(gl.Ready()) << gl.error;
    EXPECT_TRUE(gl.window->FinishesEachFrame());
    EXPECT_FALSE(gl.window->Vsync()) << "the offscreen driver has no display to wait for";
    // Many small quads: a frame of streamed vertices that is cheap to draw.
    const auto frame = [&gl](int i)
    {
        gl.renderer->BeginFrame(256, 256, {0.1f, 0.1f, 0.2f, 1});
        for (int q = 0; q < 5000; ++q)
        {
            engine::Quad2D quad;
            quad.rect = {static_cast<float>((q * 37 + i) % 252), static_cast<float>((q * 11) % 252), 4, 4};
            quad.color = {1, static_cast<float>(q % 7) / 7.0f, static_cast<float>(i % 5) / 5.0f, 1};
            gl.renderer->DrawQuad(quad);
        }
        gl.renderer->EndFrame();
        gl.window->Swap();
    };
    for (int i = 0; i < 20; ++i)
    {
        frame(i);
    }
    const std::size_t before = ResidentBytes();
    for (int i = 0; i < 300; ++i)
    {
        frame(i);
    }
    const std::size_t after = ResidentBytes();
    const std::size_t grown = after > before ? after - before : 0;
    EXPECT_LT(grown, std::size_t{64} << 20) << "grew by " << (grown >> 20) << " MiB over 300 frames";
    gl.Reset();
}
} // namespace
