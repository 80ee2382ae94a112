/*
 * Drives the game through one fixed sequence per Frame call. The routine and broadcast walks first
 * gather handles, current scene before persistent, and check each again before use, because game
 * code may destroy objects along the way. Destroys wait in lists until FlushDestroys, and hooks
 * added or removed during a hook walk are inserted or erased once it ends. Focus, pause and quit
 * changes are broadcast at once, whatever the frame is doing.
 */
#include "engine/core/engine.h"

#include "engine/core/lifecycle_access.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/system_clock.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine
{
// _ownedClock is declared before _clock and so is initialised first; swapping the two members
// would make _clock read a pointer that does not exist yet.
Engine::Engine() : _ownedClock(std::make_unique<SystemClock>()), _clock(_ownedClock.get())
{
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::Engine(IClock& clock) : _clock(&clock) { _scenes = std::make_unique<SceneManager>(*this); }

Engine::~Engine()
{
    // Scene teardown delivers OnDisable and OnDestroy, whose handlers may still use time, hooks
    // and services, so those must outlive it. The lists are cleared afterwards to drop anything
    // the handlers queued.
    _scenes.reset();
    _pendingNodes.clear();
    _pendingComponents.clear();
    _delayed.clear();
    _owned.clear();
}

void Engine::ThrowMissingService(const char* typeName)
{
    throw MissingKeyError(std::string("no service registered for type ") + typeName);
}

void Engine::Frame(double deltaSeconds)
{
    if (_inFrame)
    {
        throw InvalidOperationError("Engine::Frame called from inside a frame");
    }
    // Clears the flag on every exit, including an exception leaving the frame. It is built after
    // the check above, so a rejected nested call leaves the outer frame's flag set.
    struct InFrame
    {
        bool& flag;
        explicit InFrame(bool& inFrame) : flag(inFrame) { flag = true; }
        ~InFrame() { flag = false; }
    } inFrame(_inFrame);

    _time.BeginFrame(deltaSeconds);
    _dispatcher.Drain();
    RunHooks(FramePhase::BeforeUpdate);
    RunPass(static_cast<int>(LifecycleAccess::Pass::Start));
    RunPass(static_cast<int>(LifecycleAccess::Pass::Update));
    ResumeRoutines();
    RunHooks(FramePhase::AfterUpdate);
    RunPass(static_cast<int>(LifecycleAccess::Pass::LateUpdate));
    FlushDestroys();
    RunHooks(FramePhase::AfterLateUpdate);
    _scenes->ProcessLoads();
    RunHooks(FramePhase::EndOfFrame);
}

void Engine::RunPass(int pass)
{
    auto kind = static_cast<LifecycleAccess::Pass>(pass);
    LifecycleAccess::RunPass(_scenes->Current(), kind, _componentWalk);
    LifecycleAccess::RunPass(_scenes->Persistent(), kind, _componentWalk);
}

void Engine::ResumeRoutines()
{
    _nodeWalk.clear();
    LifecycleAccess::CollectRoutineNodes(_scenes->Current(), _nodeWalk);
    LifecycleAccess::CollectRoutineNodes(_scenes->Persistent(), _nodeWalk);
    // A resumed routine may destroy or deactivate nodes later in the list, so their state is
    // tested here and not while collecting.
    for (const Handle<Node>& each : _nodeWalk)
    {
        Node* node = each.Get();
        if (node != nullptr && node->IsActiveInHierarchy() && !node->IsDestroying())
        {
            LifecycleAccess::ResumeRoutines(*node, _time);
        }
    }
    _nodeWalk.clear();
}

void Engine::FlushDestroys()
{
    if (!_delayed.empty())
    {
        double now = _time.TimeSinceStart();
        std::vector<Node*> due;
        // Due nodes are only collected here and destroyed after erase_if returns, so Destroy
        // cannot touch _delayed while it is being compacted. Entries whose node is already gone
        // are dropped.
        std::erase_if(_delayed,
                      [&](const DelayedDestroy& entry)
                      {
                          Node* node = entry.node.Get();
                          if (node == nullptr)
                          {
                              return true;
                          }
                          // The margin absorbs rounding in summed deltas: an entry due at 1.0 is
                          // taken when now is 0.99999995.
                          if (entry.due <= now + 1e-7)
                          {
                              due.push_back(node);
                              return true;
                          }
                          return false;
                      });
        for (Node* node : due)
        {
            Destroy(*node);
        }
    }
    // OnDestroy handlers may destroy more; those go in the same frame.
    while (!_pendingNodes.empty() || !_pendingComponents.empty())
    {
        // Each round takes both lists away and leaves the members empty, so destroys requested by
        // handlers collect there for the next round instead of growing a vector being iterated.
        std::vector<Handle<Node>> nodes = std::move(_pendingNodes);
        std::vector<Handle<Component>> components = std::move(_pendingComponents);
        _pendingNodes.clear();
        _pendingComponents.clear();
        for (const Handle<Component>& each : components)
        {
            if (Component* component = each.Get())
            {
                LifecycleAccess::DestroyNow(*component);
            }
        }
        for (const Handle<Node>& each : nodes)
        {
            if (Node* node = each.Get())
            {
                LifecycleAccess::DestroyNow(*node);
            }
        }
    }
}

template <class Call> void Engine::Broadcast(Call call)
{
    // A local list, because Quit or SetFocus may be called from inside a pass that is using
    // _componentWalk.
    std::vector<Handle<Component>> walk;
    LifecycleAccess::CollectLive(_scenes->Current(), walk);
    LifecycleAccess::CollectLive(_scenes->Persistent(), walk);
    for (const Handle<Component>& each : walk)
    {
        Component* component = each.Get();
        if (component != nullptr && LifecycleAccess::IsLive(*component))
        {
            call(*component);
        }
    }
}

void Engine::SetFocus(bool hasFocus)
{
    if (_hasFocus == hasFocus)
    {
        return;
    }
    _hasFocus = hasFocus;
    Broadcast([hasFocus](Component& component) { LifecycleAccess::CallFocus(component, hasFocus); });
}

void Engine::SetPause(bool paused)
{
    if (_paused == paused)
    {
        return;
    }
    _paused = paused;
    Broadcast([paused](Component& component) { LifecycleAccess::CallPause(component, paused); });
}

void Engine::Quit()
{
    if (_quitRequested)
    {
        return;
    }
    // Set before the broadcast, so a handler that calls Quit again returns early instead of
    // recursing.
    _quitRequested = true;
    Broadcast([](Component& component) { LifecycleAccess::CallQuit(component); });
}

Engine::HookId Engine::AddFrameHook(FramePhase phase, std::function<void(Engine&)> hook, int order)
{
    if (!hook)
    {
        throw MissingArgumentError("AddFrameHook needs a function");
    }
    Hook entry{_nextHook++, phase, order, std::move(hook)};
    HookId id = entry.id;
    // Inserting into _hooks during a walk could reallocate it under the running function and shift
    // the index, so new entries are parked.
    if (_hookWalks > 0)
    {
        _addedHooks.push_back(std::move(entry));
    }
    else
    {
        // upper_bound places the entry after equal orders, keeping registration order: with orders
        // 0, 0, 5, a new 0 goes in at index 2.
        auto at = std::upper_bound(_hooks.begin(), _hooks.end(), entry.order,
                                   [](int value, const Hook& other) { return value < other.order; });
        _hooks.insert(at, std::move(entry));
    }
    return id;
}

void Engine::RemoveFrameHook(HookId id)
{
    for (Hook& hook : _hooks)
    {
        if (hook.id == id)
        {
            // Only flagged at first, since erasing during a walk could destroy the function that
            // is executing.
            hook.removed = true;
        }
    }
    std::erase_if(_addedHooks, [id](const Hook& hook) { return hook.id == id; });
    if (_hookWalks == 0)
    {
        std::erase_if(_hooks, [](const Hook& hook) { return hook.removed; });
    }
}

void Engine::RunHooks(FramePhase phase)
{
    ++_hookWalks;
    for (std::size_t i = 0; i < _hooks.size(); ++i)
    {
        if (_hooks[i].phase != phase || _hooks[i].removed)
        {
            continue;
        }
        // A std::exception costs only the hook that threw it; the remaining hooks of the phase
        // still run.
        try
        {
            _hooks[i].run(*this);
        }
        catch (const std::exception& error)
        {
            Log::Error(std::string("exception in a frame hook: ") + error.what());
        }
    }
    --_hookWalks;
    if (_hookWalks == 0)
    {
        std::erase_if(_hooks, [](const Hook& hook) { return hook.removed; });
        // Merged as soon as the walk ends, so a hook added during BeforeUpdate for AfterUpdate can
        // already run later in the same frame.
        std::vector<Hook> added = std::move(_addedHooks);
        _addedHooks.clear();
        for (Hook& entry : added)
        {
            auto at = std::upper_bound(_hooks.begin(), _hooks.end(), entry.order,
                                       [](int value, const Hook& other) { return value < other.order; });
            _hooks.insert(at, std::move(entry));
        }
    }
}
} // namespace engine
