/*
 * Creates the window, pins the libraries its driver brought in, then builds the renderer on it. A
 * failure leaves the pointer empty and the reason in the shared error string.
 */
#include "engine/testing/offscreen_gl.h"

#include <dlfcn.h>
#include <link.h>

namespace engine::testing
{
void PinLoadedLibraries()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*)
        {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
            {
                // NOLOAD: only takes a reference to what is already there; NODELETE: never unmapped.
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            // Zero continues the iteration; another value would stop it.
            return 0;
        },
        nullptr);
}

OffscreenGl OffscreenGl::Create(int width, int height)
{
    OffscreenGl gl;
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    gl.window = GlWindow::Create(options, gl.error);
    // Runs after window creation, since libraries loaded later would not be pinned.
    PinLoadedLibraries();
    if (gl.window)
    {
        gl.renderer = GlRenderer::Create(*gl.window, gl.error);
    }
    return gl;
}
} // namespace engine::testing
