/*
 * Moves components between their lifecycle states and frees nodes and components. State changes go
 * through Refresh, which compares the wanted enabled state with the recorded one and calls
 * handlers until the two agree; teardown sets flags first and lets the same Refresh deliver
 * OnDisable. Since a handler can change the tree, the walks gather weak handles first and test
 * each one again before its call. Exceptions from handlers stop in Guarded.
 */
#include "engine/core/lifecycle_access.h"

#include "engine/core/log.h"

#include <cstdlib>
#include <cxxabi.h>
#include <exception>
#include <memory>
#include <string>

namespace engine
{
namespace
{
// Lists a node's own components before those of its children, so a parent's handlers run first.
// Inactive nodes are included, unlike in CollectWalk, because Refresh must also reach components
// whose node has just gone inactive.
void CollectSubtree(Node& node, std::vector<Handle<Component>>& out)
{
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    {
        out.emplace_back(&node.ComponentAt(i));
    }
    for (Node& child : node.Children())
    {
        CollectSubtree(child, out);
    }
}

// Only gathers handles, parents first. Teardown sets the flags from that list, so the recursion
// has ended before the first routine is stopped.
void MarkTornDown(Node& node, std::vector<Handle<Node>>& nodes)
{
    nodes.emplace_back(&node);
    for (Node& child : node.Children())
    {
        MarkTornDown(child, nodes);
    }
}

// Runs one lifecycle call; an exception is logged with the component's type and the frame goes on.
template <class Call> void Guarded(Component& component, const char* what, Call call)
{
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        Log::Error(std::string("exception in ") + what + " of " + LifecycleAccess::TypeName(component) + ": " +
                   error.what());
    }
    catch (...)
    {
        Log::Error(std::string("unknown exception in ") + what + " of " + LifecycleAccess::TypeName(component));
    }
}

// A node waiting to be destroyed can still be active, hence both tests. In the two walks below, a
// false answer skips the node's children too.
bool Walkable(const Node& node) { return node.IsActiveInHierarchy() && !node.IsDestroying(); }

void CollectWalk(Node& node, std::vector<Handle<Component>>& walk)
{
    if (!Walkable(node))
    {
        return;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    {
        walk.emplace_back(&node.ComponentAt(i));
    }
    for (Node& child : node.Children())
    {
        CollectWalk(child, walk);
    }
}

void CollectRoutineWalk(Node& node, std::vector<Handle<Node>>& walk)
{
    if (!Walkable(node))
    {
        return;
    }
    // Nodes without running routines are left out, but their children are still visited.
    if (node.RunningRoutineCount() > 0)
    {
        walk.emplace_back(&node);
    }
    for (Node& child : node.Children())
    {
        CollectRoutineWalk(child, walk);
    }
}
} // namespace

std::string LifecycleAccess::TypeName(const Component& component)
{
    const char* mangled = typeid(component).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with std::free. If
    // demangling fails, the mangled name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void LifecycleAccess::Refresh(Component& component)
{
    if (component._destroyed || component._node == nullptr)
    {
        return;
    }
    Node& node = *component._node;
    // Awake waits for an active node but ignores _enabled, so a disabled component is still
    // awoken. The flag is set before the call, so neither a nested Refresh nor an exception makes
    // it run twice.
    if (!component._awoken && node._activeInHierarchy && !node._tornDown)
    {
        component._awoken = true;
        Guarded(component, "Awake", [&] { component.Awake(); });
    }
    // Handlers may have changed anything: decide again after each call.
    for (;;)
    {
        // If OnEnable leaves _enabled false while _enabledState is true, the next round wants
        // false and calls OnDisable; the round after finds both false and returns.
        bool wanted = component._awoken && !component._destroyed && component._enabled &&
                      component._node->_activeInHierarchy && !component._node->_tornDown;
        if (wanted == component._enabledState)
        {
            return;
        }
        // Recorded before the handler runs, so a nested Refresh sees the new state and does not
        // repeat the same call.
        component._enabledState = wanted;
        if (wanted)
        {
            Guarded(component, "OnEnable", [&] { component.OnEnable(); });
        }
        else
        {
            Guarded(component, "OnDisable", [&] { component.OnDisable(); });
        }
    }
}

void LifecycleAccess::RefreshSubtree(Node& node)
{
    std::vector<Handle<Component>> components;
    CollectSubtree(node, components);
    for (const Handle<Component>& component : components)
    {
        // An earlier handler may have freed this component.
        if (Component* live = component.Get())
        {
            Refresh(*live);
        }
    }
}

void LifecycleAccess::Placed(Node& node, bool parentActive)
{
    // Must come before RefreshSubtree, whose decisions read _activeInHierarchy.
    node.RefreshHierarchy(parentActive);
    RefreshSubtree(node);
}

// Works in three passes: flag the nodes and stop their routines, then OnDisable for the
// components, then OnDestroy. Thus no OnDestroy in the subtree runs from here before the OnDisable
// pass is through.
void LifecycleAccess::Teardown(Node& node)
{
    std::vector<Handle<Node>> nodes;
    MarkTornDown(node, nodes);
    for (const Handle<Node>& each : nodes)
    {
        if (Node* torn = each.Get())
        {
            torn->_tornDown = true;
            torn->_destroying = true;
            torn->StopAllRoutines();
        }
    }
    std::vector<Handle<Component>> components;
    CollectSubtree(node, components);
    for (const Handle<Component>& each : components)
    {
        if (Component* component = each.Get())
        {
            component->_destroying = true;
            Refresh(*component); // OnDisable: the node is torn down
        }
    }
    for (const Handle<Component>& each : components)
    {
        Component* component = each.Get();
        // A component that never awoke gets no OnDestroy. Setting _destroyed before the call
        // prevents a second one and makes later Refresh calls return at once.
        if (component != nullptr && component->_awoken && !component->_destroyed)
        {
            component->_destroyed = true;
            Guarded(*component, "OnDestroy", [&] { component->OnDestroy(); });
        }
    }
}

void LifecycleAccess::DestroyNow(Node& node)
{
    Handle<Node> alive(node);
    Teardown(node);
    // A handler may have freed or detached the node meanwhile. With neither parent nor scene there
    // is no owner to detach it from.
    if (alive && (node._parent != nullptr || node._scene != nullptr))
    {
        std::unique_ptr<Node> owned = node.DetachFromOwner();
        owned.reset();
    }
}

void LifecycleAccess::DestroyNow(Component& component)
{
    Handle<Component> alive(component);
    Node& node = *component._node;
    node.StopRoutinesOf(&component);
    component._destroying = true;
    // Makes the wanted state false, so Refresh delivers OnDisable although the node itself may
    // stay active.
    component._enabled = false;
    Refresh(component);
    if (alive && component._awoken && !component._destroyed)
    {
        component._destroyed = true;
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // From here on the component and its node are touched only if the handlers left the component
    // alive.
    if (!alive)
    {
        return;
    }
    auto& list = node._components;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == &component)
        {
            // Taken out of the list before it is freed, so its destructor does not run in the
            // middle of the erase. The search is by address because handlers may have shifted the
            // positions.
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            owned.reset();
            return;
        }
    }
}

// Tests the component and its own node only; nodes under a parent being destroyed are left out
// earlier, by CollectWalk.
bool LifecycleAccess::IsLive(const Component& component)
{
    return component._enabledState && !component._destroying && !component._node->IsDestroying() &&
           component._node->_activeInHierarchy;
}

void LifecycleAccess::CollectLive(Scene& scene, std::vector<Handle<Component>>& walk)
{
    for (std::size_t i = 0; i < scene._roots.size(); ++i)
    {
        CollectWalk(*scene._roots[i], walk);
    }
}

// The walk is a buffer lent by the caller, so its capacity can be reused between passes.
// Components added during a pass are not in the list and wait for a later one.
void LifecycleAccess::RunPass(Scene& scene, Pass pass, std::vector<Handle<Component>>& walk)
{
    walk.clear();
    CollectLive(scene, walk);
    for (const Handle<Component>& each : walk)
    {
        Component* component = each.Get();
        // A handler called earlier in this pass may have destroyed or disabled this component.
        if (component == nullptr || !IsLive(*component))
        {
            continue;
        }
        switch (pass)
        {
        case Pass::Start:
            if (!component->_started)
            {
                // Set before the call, so a Start that throws is not tried again and the component
                // still gets its updates.
                component->_started = true;
                Guarded(*component, "Start", [&] { component->Start(); });
            }
            break;
        case Pass::Update:
            // A component that became live after the Start pass gets no Update until a later Start
            // pass has reached it.
            if (component->_started)
            {
                Guarded(*component, "Update", [&] { component->Update(); });
            }
            break;
        case Pass::LateUpdate:
            if (component->_started)
            {
                Guarded(*component, "LateUpdate", [&] { component->LateUpdate(); });
            }
            break;
        }
    }
    // Drops the handles, so the buffer keeps no life tokens referenced between passes.
    walk.clear();
}

// Appends without clearing, so the caller must empty the list first.
void LifecycleAccess::CollectRoutineNodes(Scene& scene, std::vector<Handle<Node>>& walk)
{
    for (std::size_t i = 0; i < scene._roots.size(); ++i)
    {
        CollectRoutineWalk(*scene._roots[i], walk);
    }
}

// Like the two calls below, does not test IsLive; choosing the components is up to the caller.
void LifecycleAccess::CallFocus(Component& component, bool hasFocus)
{
    Guarded(component, "OnApplicationFocus", [&] { component.OnApplicationFocus(hasFocus); });
}

void LifecycleAccess::CallPause(Component& component, bool paused)
{
    Guarded(component, "OnApplicationPause", [&] { component.OnApplicationPause(paused); });
}

void LifecycleAccess::CallQuit(Component& component)
{
    Guarded(component, "OnApplicationQuit", [&] { component.OnApplicationQuit(); });
}
} // namespace engine
