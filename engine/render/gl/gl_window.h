// The game's SDL window with its GL context: OpenGL 3.3 core first, OpenGL ES 3.0 when that fails.
// Works on the offscreen driver without a display as well as on X11.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{
struct WindowOptions
{
    std::string title = "Orebit";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    bool hidden = false;
    int msaaSamples = 0; // best effort: a context without samples is taken when none with them is offered
    bool vsync = true;   // best effort
    bool onlyEs = false; // skip the desktop profile (to exercise the ES path)
};

class GlWindow
{
public:
    // Null with the reason in `error` when no window or context can be made.
    static std::unique_ptr<GlWindow> Create(const WindowOptions& options, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    glm::ivec2 DrawableSize() const;
    // Shows the frame. On the offscreen driver it first waits until the frame is drawn, so frames never pile up
    // faster than the software renderer retires them.
    void Swap();
    // True when each swap waits for the display (vsync took); otherwise the caller limits the frame rate.
    bool Vsync() const { return _vsync; }
    bool FinishesEachFrame() const { return _finishEachFrame; }
    void MakeCurrent();
    bool IsEs() const { return _es; }
    int Samples() const { return _samples; }
    // "4.5 (Core Profile) Mesa ..." and the like.
    const std::string& Version() const { return _version; }
    SDL_Window* Handle() const { return _window; }

private:
    GlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _es = false;
    int _samples = 0;
    bool _vsync = false;
    bool _finishEachFrame = false;
    void (*_finish)() = nullptr;
    std::string _version;
};
} // namespace engine
