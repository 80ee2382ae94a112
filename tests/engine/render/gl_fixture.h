// One offscreen GL window and renderer shared by the render tests, plus pixel helpers in 2D coordinates.
#pragma once

#include "engine/testing/offscreen_gl.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace render_test
{
constexpr int Width = 480;
constexpr int Height = 800;

class GlFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        engine::testing::OffscreenGl gl = engine::testing::OffscreenGl::Create(Width, Height);
        window = std::move(gl.window);
        renderer = std::move(gl.renderer);
        error = gl.error;
    }
    static void TearDownTestSuite()
    {
        renderer.reset();
        window.reset();
    }
    void SetUp() override
    {
        // No context is a failure, never a skip: CI must not pass a render test that drew nothing.
        ASSERT_TRUE(window && renderer) << "no GL context on SDL_VIDEODRIVER=offscreen (is Mesa's EGL installed?): "
                                        << error;
    }

    static inline std::unique_ptr<engine::GlWindow> window;
    static inline std::unique_ptr<engine::GlRenderer> renderer;
    static inline std::string error;
};

// x from the left, y from the bottom, as 2D coordinates are.
inline glm::ivec4 At(const engine::Image& image, int x, int y)
{
    return glm::ivec4(image.Pixel(x, image.height - 1 - y));
}

inline std::string Describe(glm::ivec4 c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Each channel within tolerance of the expected 0..255 colour.
inline ::testing::AssertionResult Near(glm::ivec4 actual, glm::ivec3 expected, int tolerance = 6)
{
    for (int i = 0; i < 3; ++i)
    {
        if (std::abs(actual[i] - expected[i]) > tolerance)
        {
            return ::testing::AssertionFailure()
                   << "pixel " << Describe(actual) << " expected about " << Describe(glm::ivec4(expected, 255));
        }
    }
    return ::testing::AssertionSuccess();
}

inline std::string OutputPath(const char* name) { return std::string(OREBIT_TEST_BUILD_DIR) + "/" + name; }
} // namespace render_test
