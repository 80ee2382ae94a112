// Headless test driver: an Engine on a manual clock with a fixed frame delta, a seeded random source and a log
// capture. Other modules extend it without editing this file: free functions over Driver& in their own files
// (taps, screenshots, installing null backends) that reach their parts through GetEngine().Get<T>() services and
// frame hooks.
#pragma once

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/manual_clock.h"
#include "engine/core/scene_manager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine
{
class Node;
class Scene;
} // namespace engine

namespace engine::testing
{
class Driver
{
public:
    static constexpr double DefaultFrameDelta = 1.0 / 60.0;

    // Echo of log lines to stderr is turned off while the driver lives (lines are still captured).
    explicit Driver(double frameDelta = DefaultFrameDelta, std::uint32_t seed = 1);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    Engine& GetEngine() { return *_engine; }
    ManualClock& Clock() { return _clock; }
    LogCapture& Log() { return _log; }
    Scene& GetScene() { return _engine->Scenes().Current(); }

    double FrameDelta() const { return _frameDelta; }
    // InvalidArgumentError unless positive.
    void SetFrameDelta(double seconds);

    void Register(std::string name, SceneBuilder builder)
    {
        _engine->Scenes().Register(std::move(name), std::move(builder));
    }
    // Loads a registered scene at once (Awake/OnEnable run; Start comes with the first Step).
    Scene& Boot(std::string_view sceneName);
    // Registers the builder under `sceneName` and boots it.
    Scene& Boot(SceneBuilder builder, std::string sceneName = "Test");

    // Runs frames of the fixed delta, advancing the manual clock by each frame's delta first.
    void Step(int frames = 1);
    // Runs whole frames of the fixed delta covering `seconds`, the last one shorter if it does not divide.
    void Advance(double seconds);

    // "Root/Child/Name" from the roots of the current scene, then of the persistent scene. Else nullptr.
    Node* Find(std::string_view path) const;
    // Like Find, but MissingKeyError naming the path.
    Node& Get(std::string_view path) const;

    void SetFocus(bool hasFocus) { _engine->SetFocus(hasFocus); }
    void SetPause(bool paused) { _engine->SetPause(paused); }
    void Quit() { _engine->Quit(); }

private:
    void RunFrame(double delta);

    ManualClock _clock;
    LogCapture _log;
    std::unique_ptr<Engine> _engine;
    double _frameDelta;
};
} // namespace engine::testing
