/*
 * Opens an SDL window with a GL context by walking a list of attempts: desktop 3.3 core before ES
 * 3.0, and multisampling before none within each profile. Each attempt sets the context
 * attributes, then makes a window, then a context, and the first to get both is kept. The finished
 * object owns the window, the context and one reference on SDL's video subsystem, and its
 * destructor gives them back in the order context, window, subsystem.
 */
#include "engine/render/gl/gl_window.h"

#include "engine/core/log.h"
#include "engine/render/gl/gl_functions.h"

#include <SDL.h>
#include <string_view>
#include <vector>

namespace engine
{
namespace
{
struct Attempt
{
    bool es;
    int samples;
};

// SDL reads these attributes when the window and context are created, so this must run before
// both. The reset keeps values of a failed attempt from leaking into the next.
void SetAttributes(const Attempt& attempt)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        attempt.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attempt.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attempt.samples);
}
} // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& options, std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made before the first attempt so that a failed return from here on runs the destructor,
    // which balances SDL_InitSubSystem.
    std::unique_ptr<GlWindow> window(new GlWindow());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    std::vector<Attempt> attempts;
    // With msaaSamples 4 and onlyEs off the order is GL with 4, GL with 0, ES with 4, ES with 0: a
    // desktop context without samples is preferred to an ES one with them.
    for (bool es : {false, true})
    {
        if (!es && options.onlyEs)
        {
            continue;
        }
        if (options.msaaSamples > 0)
        {
            attempts.push_back({es, options.msaaSamples});
        }
        attempts.push_back({es, 0});
    }
    std::string reasons;
    for (const Attempt& attempt : attempts)
    {
        SetAttributes(attempt);
        SDL_Window* sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                                 options.width, options.height, flags);
        if (sdlWindow == nullptr)
        {
            reasons += std::string(attempt.es ? " [ES 3.0] " : " [GL 3.3 core] ") + SDL_GetError();
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
        if (context == nullptr)
        {
            reasons += std::string(attempt.es ? " [ES 3.0] " : " [GL 3.3 core] ") + SDL_GetError();
            // The object does not own this window yet, so it has to be destroyed here.
            SDL_DestroyWindow(sdlWindow);
            continue;
        }
        window->_window = sdlWindow;
        window->_context = context;
        window->_es = attempt.es;
        window->_samples = attempt.samples;
        break;
    }
    if (window->_context == nullptr)
    {
        error = "no OpenGL 3.3 core or OpenGL ES 3.0 context:" + reasons;
        return nullptr; // the destructor releases the video subsystem
    }
    // The swap interval and glGetString below act on the context current on this thread.
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // Without a screen there is no real swap to wait on: the software driver would queue frames without end.
    const char* driver = SDL_GetCurrentVideoDriver();
    window->_finishEachFrame = driver != nullptr && std::string_view(driver) == "offscreen";
    window->_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
    const bool intervalSet = SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) == 0;
    if (!intervalSet)
    {
        Log::Info(std::string("window: swap interval not set: ") + SDL_GetError());
    }
    // The offscreen driver reads as no vsync even if it accepted the interval, so the caller still
    // limits the frame rate.
    window->_vsync = options.vsync && intervalSet && !window->_finishEachFrame;
    auto getString = reinterpret_cast<PFNGLGETSTRINGPROC>(SDL_GL_GetProcAddress("glGetString"));
    if (getString != nullptr && getString(GL_VERSION) != nullptr)
    {
        window->_version = reinterpret_cast<const char*>(getString(GL_VERSION));
    }
    return window;
}

// After a failed Create both pointers are null and only the video subsystem is released.
GlWindow::~GlWindow()
{
    if (_context != nullptr)
    {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr)
    {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which can exceed the window size on high-DPI displays.
glm::ivec2 GlWindow::DrawableSize() const
{
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void GlWindow::Swap()
{
    if (_finishEachFrame && _finish != nullptr)
    {
        _finish();
    }
    SDL_GL_SwapWindow(_window);
}

void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(_window, _context); }
} // namespace engine
