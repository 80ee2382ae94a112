// Node's frame routines: start, resume, stop. Split from node.cpp for length.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"

#include <algorithm>

namespace engine
{
namespace
{
std::uint64_t NextRoutineId()
{
    static std::uint64_t next = 0; // main thread only, like routines
    return ++next;
}

const Time& NoTime()
{
    static const Time time;
    return time;
}

const Time& TimeOf(const Node& node)
{
    Engine* engine = node.GetEngine();
    return engine ? engine->GetTime() : NoTime();
}

void RunStep(detail::RoutinePromise& root, const Time& time)
{
    root.time = &time;
    root.running = true;
    // The resume point is the leaf, which starts as the root itself; the stop flags and time stay
    // on the root.
    detail::RoutineCoroutine leaf = root.leaf;
    leaf.resume();
    root.running = false;
}
} // namespace

RoutineHandle Node::StartRoutine(FrameRoutine routine) { return StartRoutine(std::move(routine), nullptr); }

RoutineHandle Node::StartRoutine(FrameRoutine routine, const Component* owner)
{
    // From here on the frame belongs to this method, so each way out must store or destroy it.
    detail::RoutineCoroutine coroutine = routine.Release();
    if (!coroutine)
    {
        return {};
    }
    if (!_activeInHierarchy || _tornDown)
    {
        coroutine.destroy();
        Log::Error("frame routine not started: '" + Path() + "' is not active");
        return {};
    }
    detail::RoutinePromise& root = coroutine.promise();
    root.root = &root;
    root.leaf = coroutine;
    root.owner = owner;
    root.id = NextRoutineId();
    std::uint64_t id = root.id;
    // Stored before the first step, so that the routine can already be found and stopped by code
    // it runs. The promise lives in the coroutine frame and does not move when the vector grows.
    _routines.push_back({coroutine, id});
    Handle<Node> self(this);
    RunStep(root, TimeOf(*this));
    // The first step may have freed this node, after which no member can be touched.
    if (!self)
    {
        return {};
    }
    // A routine that ended or was stopped within its first step is released now that it no longer
    // runs; the returned handle then reports not running.
    if (root.finished || root.stopped)
    {
        StopRoutineById(id);
    }
    return RoutineHandle(*this, id);
}

void Node::EndRoutine(RoutineSlot& slot)
{
    detail::RoutineCoroutine coroutine = slot.coroutine;
    if (!coroutine)
    {
        return;
    }
    slot.coroutine = {};
    // The frame's locals may run code that touches this list; the slot is already empty.
    coroutine.destroy();
}

void Node::CompactRoutines()
{
    // Erasing during a walk would shift slots under its index, so the outermost walk compacts when
    // it ends.
    if (_routineWalks == 0)
    {
        std::erase_if(_routines, [](const RoutineSlot& slot) { return !slot.coroutine; });
    }
}

void Node::StopRoutineById(std::uint64_t id)
{
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        if (_routines[i].id == id && _routines[i].coroutine)
        {
            detail::RoutinePromise& root = _routines[i].coroutine.promise();
            root.stopped = true;
            // A coroutine that stops itself is still executing and its frame cannot be destroyed
            // yet. It is only marked, and StartRoutine or ResumeRoutines frees it once the step
            // returns.
            if (!root.running)
            {
                EndRoutine(_routines[i]);
                CompactRoutines();
            }
            return;
        }
    }
}

void Node::StopRoutine(const RoutineHandle& routine)
{
    if (routine._node.Get() == this)
    {
        StopRoutineById(routine._id);
    }
}

void Node::StopAllRoutines()
{
    // Counted as a walk, so that stopping one does not compact the list under the index.
    ++_routineWalks;
    // The size is read again on each pass, so a routine added while a frame is being destroyed is
    // stopped too.
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        if (_routines[i].coroutine)
        {
            StopRoutineById(_routines[i].id);
        }
    }
    --_routineWalks;
    CompactRoutines();
}

void Node::StopRoutinesOf(const Component* owner)
{
    ++_routineWalks;
    for (std::size_t i = 0; i < _routines.size(); ++i)
    {
        if (_routines[i].coroutine && _routines[i].coroutine.promise().owner == owner)
        {
            StopRoutineById(_routines[i].id);
        }
    }
    --_routineWalks;
    CompactRoutines();
}

bool Node::IsRoutineRunning(std::uint64_t id) const
{
    for (const RoutineSlot& slot : _routines)
    {
        // A stopped or finished routine can keep its slot for a while, so the flags decide too.
        if (slot.id == id && slot.coroutine)
        {
            const detail::RoutinePromise& root = slot.coroutine.promise();
            return !root.stopped && !root.finished;
        }
    }
    return false;
}

std::size_t Node::RunningRoutineCount() const
{
    return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(),
                                                  [](const RoutineSlot& slot) {
                                                      return slot.coroutine && !slot.coroutine.promise().stopped &&
                                                             !slot.coroutine.promise().finished;
                                                  }));
}

void Node::ResumeRoutines(const Time& time)
{
    Handle<Node> self(this);
    ++_routineWalks;
    // Routines started during this walk were appended; they ran their first step and wait for the next frame.
    std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count && self && _activeInHierarchy && !IsDestroying(); ++i)
    {
        if (!_routines[i].coroutine)
        {
            continue;
        }
        // The reference points into the coroutine frame, not the slot, so it survives a step that
        // starts routines and makes the vector grow. The slot itself is looked up by index again.
        detail::RoutinePromise& root = _routines[i].coroutine.promise();
        // A component being destroyed keeps its routines until the end of the frame, but they no longer run.
        if (root.stopped || root.finished || root.waitFrame >= time.FrameCount() ||
            (root.owner != nullptr && root.owner->IsDestroying()))
        {
            // A waitFrame of 10 is passed over during frame 10 and can run from frame 11.
            continue;
        }
        bool ready = true;
        if (root.wait != nullptr)
        {
            try
            {
                ready = root.wait->Ready(time);
            }
            catch (const std::exception& error)
            {
                Log::Error(std::string("frame routine ended by an exception: ") + error.what());
                // Marking it finished skips the resume and lets the end of this pass free the
                // frame.
                root.finished = true;
            }
        }
        if (ready && !root.finished)
        {
            // Cleared before the step, because the routine may set its next wait while it runs.
            root.wait = nullptr;
            RunStep(root, time);
        }
        if (!self)
        {
            // The walk counter and the list went with the node, so there is nothing to restore.
            return;
        }
        // A stop from inside the step only set the flag; control has left the frame by now and it
        // can be destroyed.
        if ((root.finished || root.stopped) && _routines[i].coroutine)
        {
            EndRoutine(_routines[i]);
        }
    }
    --_routineWalks;
    CompactRoutines();
}

RoutineHandle::RoutineHandle(Node& node, std::uint64_t id) : _node(node), _id(id) {}

bool RoutineHandle::IsRunning() const
{
    Node* node = _node.Get();
    // A handle may outlive its node and then reports not running.
    return node != nullptr && node->IsRoutineRunning(_id);
}

void RoutineHandle::Stop()
{
    if (Node* node = _node.Get())
    {
        node->StopRoutineById(_id);
    }
}
} // namespace engine
