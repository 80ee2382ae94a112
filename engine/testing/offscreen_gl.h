// A hidden GL window and its renderer for tests that draw on SDL's offscreen driver (render tests, screenshots).
//
//   static engine::testing::OffscreenGl gl;            // once per test suite
//   gl = engine::testing::OffscreenGl::Create(540, 960);
//   ASSERT_TRUE(gl.Ready()) << gl.error;                // no context is a failure, never a skip
#pragma once

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"

#include <memory>
#include <string>

namespace engine::testing
{
// Keeps every shared library loaded so far mapped until the process ends. SDL unloads EGL and the Mesa driver when
// its video subsystem quits; the leak checker then meets the driver's allocations without a module to name and
// reports them as leaks. Create() calls it once the window exists.
void PinLoadedLibraries();

struct OffscreenGl
{
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;

    // A hidden, unsynchronised window of the size with its renderer; on failure `error` says why.
    static OffscreenGl Create(int width, int height);
    bool Ready() const { return window != nullptr && renderer != nullptr; }
    // Renderer first: it needs the window's context to free its objects.
    void Reset()
    {
        renderer.reset();
        window.reset();
    }
};
} // namespace engine::testing
