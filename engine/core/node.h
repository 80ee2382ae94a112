// A node of the scene tree: name, parent, owned children, activation, components, a 3D transform and the frame
// routines it owns.
#pragma once

#include "engine/core/component.h"
#include "engine/core/frame_routine.h"
#include "engine/core/routine_handle.h"
#include "engine/core/scene_object.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine
{
class Engine;
class Scene;
class Time;

class Node final : public SceneObject
{
public:
    // A free-standing node: in no scene until it is added under a node or as a scene root.
    explicit Node(std::string name = "Node");
    // Delivers OnDisable/OnDestroy to the components of the subtree that have not had them, then frees it.
    ~Node() override;
    Node(const Node&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // ---- Tree ----
    Node* Parent() const { return _parent; }
    // The scene of this node's root, or nullptr for a free-standing tree.
    Scene* GetScene() const;
    // The engine of that scene, or nullptr.
    Engine* GetEngine() const;
    Node& Root();

    // Creates a child at the end of the children.
    Node& AddChild(std::string name);
    // Adopts a free-standing root (InvalidArgumentError if it has a parent or a scene). Runs Awake/OnEnable of
    // its components if it becomes active in the hierarchy.
    Node& AddChild(std::unique_ptr<Node> child);
    // Moves this node under `parent` (nullptr: a root of its scene), at the end of the children. With
    // worldPositionStays the world position, rotation and scale are kept, else the local values.
    // Throws InvalidArgumentError when `parent` is this node or one of its descendants, InvalidOperationError for a
    // free-standing root (it is owned elsewhere; use AddChild) or a free-standing node made a root.
    void SetParent(Node* parent, bool worldPositionStays = true);
    bool IsChildOf(const Node& ancestor) const; // true for the node itself too

    std::size_t ChildCount() const { return _children.size(); }
    // Throws OutOfRangeError.
    Node& Child(std::size_t index) const;
    // Iterates the children as Node&. Do not add or remove children while walking it; use ChildList() for that.
    auto Children() const
    {
        return _children | std::views::transform([](const std::unique_ptr<Node>& child) -> Node& { return *child; });
    }
    std::vector<Node*> ChildList() const;

    // Index among its parent's children (or among the scene roots).
    std::size_t SiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(std::ptrdiff_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // The first direct child with exactly this name, else nullptr.
    Node* FindChild(std::string_view name) const;
    // Walks "A/B/C" from this node's children (each step the first child of that name), else nullptr.
    Node* Find(std::string_view path) const;
    // "Root/Parent/Name" from the root of its tree.
    std::string Path() const;

    // ---- Activation ----
    bool IsActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor too.
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    // Delivers Awake/OnEnable or OnDisable to the subtree's components as their state changes; deactivation stops
    // the routines of the subtree's nodes.
    void SetActive(bool active);

    // Culling layer 0..31 for cameras (InvalidArgumentError outside); LayerMask() is its bit.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    std::uint32_t LayerMask() const { return 1u << static_cast<unsigned>(_layer); }

    // ---- Components ----
    template <class T, class... Args> T& AddComponent(Args&&... args)
    {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AddComponent(std::unique_ptr<Component>(std::move(component)));
        return added;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // First component that is a T (dynamic_cast, so interfaces match), else nullptr.
    template <class T> T* GetComponent() const
    {
        for (const auto& component : _components)
        {
            if (T* match = dynamic_cast<T*>(component.get()))
            {
                return match;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        CollectComponents(found, false, true);
        return found;
    }
    // First component whose type is exactly T.
    template <class T> T* GetComponentExact() const
    {
        for (const auto& component : _components)
        {
            if (typeid(*component) == typeid(T))
            {
                return static_cast<T*>(component.get());
            }
        }
        return nullptr;
    }
    template <class T> bool HasComponent() const { return GetComponent<T>() != nullptr; }
    // This node, then its ancestors. Inactive nodes are skipped unless asked for.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const
    {
        for (const Node* node = this; node != nullptr; node = node->_parent)
        {
            if (includeInactive || node->_activeInHierarchy)
            {
                if (T* found = node->GetComponent<T>())
                {
                    return found;
                }
            }
        }
        return nullptr;
    }
    // This node, then its descendants in pre-order. Inactive nodes are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !_activeInHierarchy)
        {
            return nullptr;
        }
        if (T* found = GetComponent<T>())
        {
            return found;
        }
        for (const auto& child : _children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        CollectComponents(found, includeInactive, false);
        return found;
    }
    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const; // OutOfRangeError

    // ---- Transform ----
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);

    glm::mat4 LocalMatrix() const;
    // Parent's world matrix times the local matrix.
    glm::mat4 WorldMatrix() const;
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    // Product of the scales up the chain (exact without skew).
    glm::vec3 LossyScale() const;

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    // Rotation only (no scale, no translation).
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const;

    // Goes up whenever this node's local transform or its parent changes.
    std::uint64_t LocalTransformVersion() const { return _transformVersion; }
    // Goes up whenever the world transform may have changed (this node's or any ancestor's version went up):
    // cache against it to recompute only when needed.
    std::uint64_t TransformVersion() const;

    // ---- Frame routines ----
    // Runs the routine's first step now, then resumes it once per frame after the Update calls while this node
    // is active in the hierarchy. On a node that is not active in the hierarchy it logs an error and does not run
    // (the handle reports not running). Stopped on deactivation and when the node is destroyed.
    RoutineHandle StartRoutine(FrameRoutine routine);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;

private:
    friend struct LifecycleAccess;
    friend class RoutineHandle;
    friend class Component;
    friend class Scene;

    struct RoutineSlot
    {
        detail::RoutineCoroutine coroutine;
        std::uint64_t id = 0;
    };

    template <class T> void CollectComponents(std::vector<T*>& found, bool includeInactive, bool selfOnly) const
    {
        if (!selfOnly && !includeInactive && !_activeInHierarchy)
        {
            return;
        }
        for (const auto& component : _components)
        {
            if (T* match = dynamic_cast<T*>(component.get()))
            {
                found.push_back(match);
            }
        }
        if (!selfOnly)
        {
            for (const auto& child : _children)
            {
                child->CollectComponents(found, includeInactive, false);
            }
        }
    }

    RoutineHandle StartRoutine(FrameRoutine routine, const Component* owner);
    void StopRoutinesOf(const Component* owner);
    bool IsRoutineRunning(std::uint64_t id) const;
    void StopRoutineById(std::uint64_t id);
    void EndRoutine(RoutineSlot& slot);
    void CompactRoutines();
    void ResumeRoutines(const Time& time);
    std::vector<std::unique_ptr<Node>>& SiblingList();
    std::unique_ptr<Node> DetachFromOwner();
    void RefreshHierarchy(bool parentActive);
    void TouchTransform();

    std::string _name;
    Node* _parent = nullptr;
    Scene* _scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<RoutineSlot> _routines;
    int _routineWalks = 0; // >0 while ResumeRoutines walks the list: stops mark, never erase
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _tornDown = false;
    int _layer = 0;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::uint64_t _transformVersion = 0;
};

// Destroys the node with its subtree at the end of the current frame (or after `delaySeconds` of scaled time):
// OnDisable and OnDestroy of its components, routines stopped, then freed; handles to it test false from then on.
// It gets no per-frame calls meanwhile. A node of a free-standing tree (no engine) is destroyed at once; a
// free-standing root cannot be (InvalidOperationError): its owner frees it.
void Destroy(Node& node, float delaySeconds = 0.0f);
// Destroys the component at the end of the current frame, likewise.
void Destroy(Component& component);
// Destroy() on every child.
void DestroyChildren(Node& node);

// Copies a live subtree: names, activation, layers, transforms, children and components (through their Clone),
// then OnCloned on each copied component, then places the copy, which runs Awake/OnEnable on it as on a new
// object. InvalidOperationError, with nothing created, if a component cannot be copied.
Node& Instantiate(const Node& original, Node& parent);
// As a new root of `scene`.
Node& Instantiate(const Node& original, Scene& scene);
// As a new root of the original's scene (InvalidOperationError for a free-standing original).
Node& Instantiate(const Node& original);
} // namespace engine
