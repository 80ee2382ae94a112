// Behaviour attached to a node, with the engine's lifecycle calls.
//
// Order of calls for one component:
//   Awake        once, when it is first on a node that is active in the hierarchy (at AddComponent, at
//                activation, or when an Instantiate copy is placed), even while the component is disabled.
//   OnEnable     after Awake, and each time it becomes active-and-enabled again.
//   Start        once, at the start of the first frame's Update pass in which it is active-and-enabled, before
//                its first Update (also when that happens frames after Awake).
//   Update       each frame while active-and-enabled, in tree order (pre-order from the scene roots; on one node
//                in the order the components were added).
//   LateUpdate   each frame after every Update, routine and AfterUpdate hook, same order.
//   OnDisable    when it stops being active-and-enabled (deactivation, SetEnabled(false), destroy).
//   OnDestroy    once, when it is destroyed at the end of the frame, if Awake ran.
// Per-frame calls and application calls reach only components that are awake, active in the hierarchy, enabled
// and not being destroyed. Activation, destroy and adding objects from inside any of these calls is safe: walks run
// over snapshots and skip what changed meanwhile. An exception from a call is logged and the frame goes on.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "engine/core/scene_object.h"

#include <memory>
#include <typeinfo>

namespace engine
{
class CloneMap;
class Engine;
class Node;
class Scene;

class Component : public SceneObject
{
public:
    ~Component() override;

    // The node it is on. Valid from AddComponent on.
    Node& GetNode() const { return *_node; }
    Scene* GetScene() const;
    Engine* GetEngine() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awake and its node active in the hierarchy.
    bool IsActiveAndEnabled() const { return _enabledState; }

    // Starts a routine on this component's node, owned by this component: it also stops when this component is
    // destroyed. See Node::StartRoutine.
    RoutineHandle StartRoutine(FrameRoutine routine);
    // Stops the routines this component started (not those started by others on the same node).
    void StopAllRoutines();

    // Copy for Instantiate. The default answers nullptr (not copyable) and Instantiate throws; opt in with
    // Clonable<Derived>, which copy-constructs.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy after the whole subtree is copied and before its Awake: repoint references into the
    // copied subtree with map.Remap(...).
    virtual void OnCloned(const CloneMap& map) { (void)map; }

protected:
    Component() = default;
    // Copies settings only: the copy is unattached and has had no lifecycle calls.
    Component(const Component& other) : SceneObject(other), _enabled(other._enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    // The node (or an ancestor) got a new parent.
    virtual void OnTransformParentChanged() {}

private:
    friend class Node;
    friend struct LifecycleAccess;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledState = false; // OnEnable delivered and not yet matched by OnDisable
    bool _started = false;
    bool _destroyed = false; // OnDestroy delivered
};

// One-line opt-in to copying: `class Spinner : public engine::Clonable<Spinner> { ... };`. Base may be another
// component class (it must be copy-constructible).
template <class Derived, class Base = Component> class Clonable : public Base
{
public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// Exact-type test (no base-class match), for the places where a kind is decided by its exact class.
template <class T> bool IsExactly(const Component& component) { return typeid(component) == typeid(T); }
} // namespace engine
