// Internal to engine/core: the lifecycle machinery that Node, Component, Scene and Engine share.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"

#include <vector>

namespace engine
{
struct LifecycleAccess
{
    // Invalidates handles (OnDestroy has run; the object is being freed).
    static void MarkDead(SceneObject& object);
    static void MarkDestroying(SceneObject& object) { object._destroying = true; }

    // Brings one component's Awake/OnEnable/OnDisable in line with its node's activation and its enabled flag.
    static void Refresh(Component& component);
    // Refresh for every component of the subtree (over a snapshot, so handlers may change the tree).
    static void RefreshSubtree(Node& node);
    // OnDisable then OnDestroy for the subtree, routines stopped; marks it torn down. The nodes stay allocated.
    static void Teardown(Node& node);
    // Teardown, then detach and free.
    static void DestroyNow(Node& node);
    static void DestroyNow(Component& component);

    // Per-frame calls; each checks the component is still eligible.
    enum class Pass
    {
        Start,
        Update,
        LateUpdate,
    };
    static void RunPass(Scene& scene, Pass pass, std::vector<Handle<Component>>& walk);
    static void CollectRoutineNodes(Scene& scene, std::vector<Handle<Node>>& walk);
    static void ResumeRoutines(Node& node, const Time& time) { node.ResumeRoutines(time); }
    // Components of active nodes, awake, enabled and not being destroyed.
    static void CollectLive(Scene& scene, std::vector<Handle<Component>>& walk);
    static bool IsLive(const Component& component);

    static void CallFocus(Component& component, bool hasFocus);
    static void CallPause(Component& component, bool paused);
    static void CallQuit(Component& component);

    static std::vector<std::unique_ptr<Node>>& Roots(Scene& scene) { return scene._roots; }
    static void SetScene(Node& node, Scene* scene) { node._scene = scene; }
    static Scene* RootScene(Node& node) { return node._scene; }
    static std::unique_ptr<Node> Detach(Node& node) { return node.DetachFromOwner(); }
    static void Placed(Node& node, bool parentActive);
    // Builds a copy without lifecycle calls; placing it later delivers them.
    static void AttachQuietly(Node& node, std::unique_ptr<Component> component)
    {
        component->_node = &node;
        node._components.push_back(std::move(component));
    }
    static void AttachChildQuietly(Node& parent, std::unique_ptr<Node> child)
    {
        child->_parent = &parent;
        parent._children.push_back(std::move(child));
    }

    // Readable type name of a component for log lines.
    static std::string TypeName(const Component& component);
};
} // namespace engine
