// The runtime: time, clock, dispatcher, scenes, random, application state, frame hooks and services.
//
// How a frame runs (Engine::Frame(deltaSeconds)):
//   1. Time begins the frame: frame count + 1, unscaled delta = deltaSeconds, delta = deltaSeconds * timeScale.
//   2. The main-thread dispatcher runs what was posted before this point.
//   3. FramePhase::BeforeUpdate hooks (input, UI events).
//   4. Start pass: Start on every active-and-enabled component that has not started (tree order).
//   5. Update pass over the current scene, then the persistent one (tree order; components started in step 4
//      or earlier only).
//   6. Frame routines resume (their waits polled), tree order, per node in start order.
//   7. FramePhase::AfterUpdate hooks (tweens).
//   8. LateUpdate pass.
//   9. Destroys: delayed ones that are due, then every pending Destroy (OnDisable, OnDestroy, freed), repeated
//      while those calls destroy more.
//  10. FramePhase::AfterLateUpdate hooks (rendering, screenshots).
//  11. Scene loads: the queue is served (unload old, unloaded notification, build new, loaded notification).
//  12. FramePhase::EndOfFrame hooks.
// A component added during a frame gets Start at the next frame's step 4. Everything runs on the main thread.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/errors.h"
#include "engine/core/handle.h"
#include "engine/core/main_thread_dispatcher.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine
{
class Component;
class Node;

enum class FramePhase
{
    BeforeUpdate,
    AfterUpdate,
    AfterLateUpdate,
    EndOfFrame,
};

class Engine
{
public:
    using HookId = std::uint64_t;

    // Uses the system clock.
    Engine();
    // Uses this clock (not owned; it must outlive the engine).
    explicit Engine(IClock& clock);
    // Destroys the scenes (OnDisable/OnDestroy delivered) before anything else goes.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one frame of `deltaSeconds` real seconds (see the top of this file). InvalidOperationError when
    // called from inside a frame.
    void Frame(double deltaSeconds);
    bool IsInFrame() const { return _inFrame; }

    Time& GetTime() { return _time; }
    const Time& GetTime() const { return _time; }
    const IClock& Clock() const { return *_clock; }
    MainThreadDispatcher& Dispatcher() { return _dispatcher; }
    SceneManager& Scenes() { return *_scenes; }
    const SceneManager& Scenes() const { return *_scenes; }
    Random& GetRandom() { return _random; }

    // ---- Application state ----
    bool HasFocus() const { return _hasFocus; }
    bool IsPaused() const { return _paused; }
    bool IsQuitRequested() const { return _quitRequested; }
    // A change sends OnApplicationFocus(hasFocus) to every active-and-enabled component of all scenes; setting
    // the current value again sends nothing.
    void SetFocus(bool hasFocus);
    // Likewise OnApplicationPause(paused).
    void SetPause(bool paused);
    // Sends OnApplicationQuit to every active-and-enabled component (once) and marks the quit as requested; the
    // main loop ends after this frame.
    void Quit();
    // Frames per second the main loop aims for (default 60; 0 or less: as fast as it can).
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    // ---- Frame hooks ----
    // Runs `hook` at that phase of every frame, lower `order` first, equal orders in registration order. Hooks
    // added during a phase first run in the next frame; removed ones stop at once.
    HookId AddFrameHook(FramePhase phase, std::function<void(Engine&)> hook, int order = 0);
    void RemoveFrameHook(HookId id);

    // ---- Services by type (renderer, audio, input backends, ...) ----
    // Registers a service used but not owned (nullptr removes it). Replaces an earlier one of the same type.
    template <class T> void Set(T* service)
    {
        _owned.erase(std::type_index(typeid(T)));
        if (service == nullptr)
        {
            _services.erase(std::type_index(typeid(T)));
        }
        else
        {
            _services[std::type_index(typeid(T))] = service;
        }
    }
    // Registers a service the engine owns until it is replaced or the engine goes.
    template <class T> T& Emplace(std::unique_ptr<T> service)
    {
        T& added = *service;
        Set<T>(&added);
        _owned[std::type_index(typeid(T))] = std::shared_ptr<void>(std::move(service));
        return added;
    }
    // The service registered under exactly type T, else nullptr.
    template <class T> T* Get() const
    {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second);
    }
    // Like Get, but MissingKeyError naming the type when absent.
    template <class T> T& Require() const
    {
        T* service = Get<T>();
        if (service == nullptr)
        {
            ThrowMissingService(typeid(T).name());
        }
        return *service;
    }

private:
    struct Hook
    {
        HookId id;
        FramePhase phase;
        int order;
        std::function<void(Engine&)> run;
        bool removed = false; // kept until no walk runs, so a hook may remove itself
    };
    struct DelayedDestroy
    {
        Handle<Node> node;
        double due;
    };

    friend void Destroy(Node& node, float delaySeconds);
    friend void Destroy(Component& component);

    [[noreturn]] static void ThrowMissingService(const char* typeName);
    void RunHooks(FramePhase phase);
    void RunPass(int pass);
    void ResumeRoutines();
    void FlushDestroys();
    template <class Call> void Broadcast(Call call);

    std::unique_ptr<IClock> _ownedClock;
    IClock* _clock;
    Time _time;
    MainThreadDispatcher _dispatcher;
    Random _random;
    bool _hasFocus = true;
    bool _paused = false;
    bool _quitRequested = false;
    bool _inFrame = false;
    int _targetFrameRate = 60;

    std::vector<Hook> _hooks;
    std::vector<Hook> _addedHooks;
    int _hookWalks = 0;
    HookId _nextHook = 1;

    std::vector<Handle<Node>> _pendingNodes;
    std::vector<Handle<Component>> _pendingComponents;
    std::vector<DelayedDestroy> _delayed;
    std::vector<Handle<Component>> _componentWalk; // reused each pass: no allocation in steady frames
    std::vector<Handle<Node>> _nodeWalk;

    std::unordered_map<std::type_index, void*> _services;
    std::unordered_map<std::type_index, std::shared_ptr<void>> _owned;
    std::unique_ptr<SceneManager> _scenes; // last member: scenes go first
};
} // namespace engine
