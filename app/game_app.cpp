#include "game_app.h"

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/data_folder.h"
#include "engine/device/desktop_reachability.h"
#include "engine/device/desktop_rewarded_video.h"
#include "engine/device/file_settings.h"
#include "engine/device/screen_sleep.h"
#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/image.h"
#include "engine/render/quality_settings.h"
#include "engine/render/scene/render_system.h"
#include "engine/text/localization.h"
#include "engine/text/sdl/sdl_glyph_source.h"
#include "engine/ui/ui_system.h"
#include "framework/services/scene_registry_link.h"
#include "game/core/settings_data.h"
#include "game/online/online_services_controller.h"
#include "scenes.h"
#include "screenshot_file.h"
#include "stored_settings.h"
#include "ui/popups/i_link_opener.h"
#include "ui/popups/language_choice.h"
#include "ui/popups/link_check.h"
#include "view/world/game_scene.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace app
{
namespace
{
// A frame longer than this (a breakpoint, a dragged window) is stepped as this long.
constexpr double kMaxFrameSeconds = 0.25;
constexpr int kDefaultQuality = 2;
constexpr int kFallbackFrameRate = 60;

void HandleWindowEvent(engine::Engine& engine, const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        engine.SetFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        engine.SetFocus(false);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        engine.SetPause(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        engine.SetPause(false);
        break;
    default:
        break;
    }
}
// Hands checked https links to the desktop's browser; anything else is refused and logged, never run.
class SdlLinkOpener : public Dravik::UI::Popups::ILinkOpener
{
public:
    bool Open(const std::string& url) override
    {
        if (!Dravik::UI::Popups::IsOpenableLink(url))
        {
            engine::Log::Warning("Link refused: " + url);
            return false;
        }
        if (SDL_OpenURL(url.c_str()) != 0)
        {
            engine::Log::Warning(std::string("Cannot open the link: ") + SDL_GetError());
            return false;
        }
        return true;
    }
};
// The desktop's screen saver stands for the phone's screen sleep: "never" holds it off while the game runs.
class SdlScreenSleep : public engine::ScreenSleep
{
public:
    int SleepTimeout() const override { return SDL_IsScreenSaverEnabled() ? SystemSetting : NeverSleep; }
    void SetSleepTimeout(int timeout) override
    {
        if (timeout == NeverSleep)
        {
            SDL_DisableScreenSaver();
        }
        else
        {
            SDL_EnableScreenSaver();
        }
    }
};
} // namespace

int RunGame(const Options& options)
{
    const auto started = std::chrono::steady_clock::now();
    engine::DataFolder::Resolution folder = engine::DataFolder::Prepare(options.dataDir);
    if (!folder)
    {
        std::fprintf(stderr, "orebit: %s\n", folder.error.c_str());
        return 1;
    }
    engine::Log::SetFile(folder.path / "orebit.log");
    engine::Log::Info("data folder " + folder.path.string() + " (" + folder.source + ")");

    // The designer data is read before any window opens: a bad file stops the start with one message.
    std::string dataError;
    std::unique_ptr<GameContent> content = GameContent::Load(dataError);
    if (!content)
    {
        engine::Log::Error("cannot read the game data: " + dataError);
        return 1;
    }

    engine::SdlInput::SetHints();
    // Without any display, go straight to the offscreen driver instead of probing X11 and Wayland first.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // SDL would hold the screen saver off from the start; the splash does that itself and gives it back on quit.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        engine::Log::Error(std::string("cannot start video: ") + SDL_GetError());
        return 1;
    }

    int exitCode = 0;
    {
        engine::WindowOptions windowOptions;
        windowOptions.width = options.width;
        windowOptions.height = options.height;
        windowOptions.hidden = options.frames > 0 && !options.screenshot.empty();
        windowOptions.msaaSamples = engine::QualitySettings::ForLevel(kDefaultQuality).msaaSamples;
        std::string error;
        std::unique_ptr<engine::GlWindow> window = engine::GlWindow::Create(windowOptions, error);
        if (!window)
        {
            engine::Log::Error("cannot open a window: " + error);
            SDL_Quit();
            return 1;
        }
        std::unique_ptr<engine::GlRenderer> renderer = engine::GlRenderer::Create(*window, error);
        if (!renderer)
        {
            engine::Log::Error("cannot start the renderer: " + error);
            window.reset();
            SDL_Quit();
            return 1;
        }
        engine::Log::Info("OpenGL " + window->Version());

        engine::Engine engine;
        engine::FileSettings settings(folder.path);
        settings.Enforce(StoredSettingRules());
        engine.Set<engine::Settings>(&settings);
        engine::DesktopReachability reachability;
        engine.Set<engine::Reachability>(&reachability);
        engine::DesktopRewardedVideo rewardedVideo(engine);
        engine.Set<engine::RewardedVideo>(&rewardedVideo);
        SdlScreenSleep screenSleep;
        engine.Set<engine::ScreenSleep>(&screenSleep);
        const std::string startScene = StartScene(options, FirstSceneName(), Dravik::View::GameScene::Name);
        // The splash restores the stored language itself; a run that starts elsewhere does it here.
        if (startScene != FirstSceneName())
        {
            Dravik::UI::Popups::LanguageChoice::Restore(*content->texts, settings);
        }
        SdlLinkOpener links;
        engine.Set<Dravik::UI::Popups::ILinkOpener>(&links);
        engine.Set<engine::Localization>(content->texts.get());
        engine.Set<engine::Renderer>(renderer.get());
        engine::Input& input =
            engine::Input::Install(engine, std::make_unique<engine::Input>(options.width, options.height));
        engine::SdlInput sdlInput(input, window->Handle());
        engine::AudioSystem::Install(engine, engine::AudioSystem::CreateDefault());
        engine::UiSystem::For(engine).SetGlyphSource(std::make_unique<engine::SdlGlyphSource>());

        engine::RenderSystem renderSystem(engine, *renderer, window->DrawableSize());
        renderSystem.SetQuality(kDefaultQuality);
        // The last frame of a scripted run is read back before it is shown, for --screenshot.
        bool capture = false;
        engine::Image screenshot;
        renderSystem.SetPresent(
            [&]
            {
                if (capture)
                {
                    screenshot = renderer->ReadPixels();
                    capture = false;
                }
                window->Swap();
            });

        // Each scene gets a fresh service registry: unload notification, reset, new scene's objects, loaded.
        Corvane::Services::SceneRegistryLink registryLink(engine.Scenes());
        // Made after the link, so that it registers the remote configuration in each scene's new registry; the
        // defaults are in place before the first scene reads a tunable.
        engine.Scenes()
            .Persistent()
            .CreateNode("OnlineServices")
            .AddComponent<OnlineServicesController>(OnlineServicesController::SetupFrom(&settings, folder.path));
        RegisterScenes(engine, *content);
        if (!engine.Scenes().IsRegistered(startScene))
        {
            engine::Log::Error("no scene named " + startScene);
            exitCode = 2;
        }
        // The start-up time: from the program's start to the end of the first frame of the scene "Game".
        bool gameLoaded = false;
        bool gameFrameLogged = false;
        const engine::SceneManager::ListenerId gameListener = engine.Scenes().AddSceneLoaded(
            [&gameLoaded](engine::Scene& scene) { gameLoaded = scene.Name() == Dravik::View::GameScene::Name; });
        if (exitCode == 0)
        {
            engine.Scenes().LoadImmediately(startScene);
        }

        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        bool running = exitCode == 0;
        int frame = 0;
        while (running)
        {
            SDL_Event event;
            while (SDL_PollEvent(&event))
            {
                if (event.type == SDL_QUIT)
                {
                    engine.Quit();
                }
                else if (event.type == SDL_WINDOWEVENT)
                {
                    HandleWindowEvent(engine, event.window);
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    {
                        renderSystem.SetScreenSize(window->DrawableSize());
                    }
                    sdlInput.Handle(event);
                }
                else if (event.type == SDL_APP_WILLENTERBACKGROUND)
                {
                    engine.SetPause(true);
                }
                else if (event.type == SDL_APP_DIDENTERFOREGROUND)
                {
                    engine.SetPause(false);
                }
                else
                {
                    sdlInput.Handle(event);
                }
            }

            Clock::time_point now = Clock::now();
            double delta = std::chrono::duration<double>(now - last).count();
            last = now;
            // Scripted runs step fixed frames, so a screenshot shows the same scene on any machine.
            if (options.frames > 0)
            {
                delta = 1.0 / 60.0;
            }
            delta = std::clamp(delta, 0.0, kMaxFrameSeconds);
            bool lastFrame = options.frames > 0 && frame + 1 >= options.frames;
            capture = lastFrame && !options.screenshot.empty();
            const bool gameFrame = gameLoaded && !gameFrameLogged;
            engine.Frame(delta);
            if (frame == 0 || gameFrame)
            {
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
                engine::Log::Info(std::string("start-up: ") + (frame == 0 ? "first frame" : "") +
                                  (frame == 0 && gameFrame ? ", " : "") +
                                  (gameFrame ? "first frame of the scene Game" : "") + " " +
                                  std::to_string(std::lround(ms)) + " ms after the start");
                gameFrameLogged = gameFrameLogged || gameFrame;
            }

            ++frame;
            if (engine.IsQuitRequested() || (options.frames > 0 && frame >= options.frames))
            {
                running = false;
            }
            else if (const int rate = engine.TargetFrameRate() > 0 ? engine.TargetFrameRate()
                                      : window->Vsync()               ? 0
                                                                      : kFallbackFrameRate;
                     rate > 0 && options.frames == 0)
            {
                // The rate the game asks for; without one, a window without vsync still stops at 60 a second.
                auto budget = std::chrono::duration<double>(1.0 / rate);
                auto spent = Clock::now() - now;
                if (spent < budget)
                {
                    std::this_thread::sleep_for(budget - spent);
                }
            }
        }
        if (!engine.IsQuitRequested())
        {
            engine.Quit();
        }
        engine.Scenes().RemoveListener(gameListener);
        if (!options.screenshot.empty() && exitCode == 0)
        {
            // Whatever was at the path before stays until this run's picture replaces it whole.
            if (engine::FileResult written = ScreenshotFile::Write(screenshot, options.screenshot); !written)
            {
                engine::Log::Error("no screenshot written: " + written.error);
                exitCode = 1;
            }
            else
            {
                engine::Log::Info("screenshot written to " + options.screenshot);
            }
        }
        // The scenes go first, while every service they use is still there (the game saves on the way out).
        engine.Scenes().Current().Clear();
        engine.Scenes().Persistent().Clear();
        if (engine::FileResult saved = settings.Save(); !saved)
        {
            engine::Log::Warning(saved.error);
        }
        engine.Set<engine::Renderer>(nullptr);
        engine.Set<engine::Settings>(nullptr);
        engine.Set<engine::ScreenSleep>(nullptr);
        engine.Set<engine::Reachability>(nullptr);
        engine.Set<engine::RewardedVideo>(nullptr);
        engine.Set<Dravik::UI::Popups::ILinkOpener>(nullptr);
        engine.Set<engine::Localization>(nullptr);
        content->settings.reset();
        // The engine (scenes first) goes before the render system, the renderer and the window.
    }
    SDL_Quit();
    return exitCode;
}
} // namespace app
