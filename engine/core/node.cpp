/*
 * Keeps the scene tree: a node owns its children and components, while its parent and scene links
 * are plain back pointers and the scene link is held by the root alone. Tree changes relink
 * ownership first and hand over to LifecycleAccess afterwards, so callbacks see a finished tree.
 * World transforms are not stored but computed up the parent chain on each call, with version
 * numbers for callers that cache. Destroying under an engine marks and queues a subtree, and
 * instantiating builds a complete detached copy before placing it.
 */
#include "engine/core/node.h"

#include "engine/core/clone_map.h"
#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/lifecycle_access.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

namespace engine
{
namespace
{
// One counter for all nodes, so a version taken after any change is larger than every earlier one (a max over
// the parent chain then changes whenever any link of it changed, re-parenting included).
std::atomic<std::uint64_t> transformClock{0};

// Versions start at 1, above the 0 from which TransformVersion begins its max. Relaxed order is
// enough because the number publishes no other data.
std::uint64_t NextTransformVersion() { return transformClock.fetch_add(1, std::memory_order_relaxed) + 1; }

// Gathers handles rather than pointers, because the callbacks run over the list may destroy
// components that come later in it.
void CollectTreeComponents(Node& node, std::vector<Handle<Component>>& out)
{
    for (std::size_t i = 0; i < node.ComponentCount(); ++i)
    {
        out.emplace_back(&node.ComponentAt(i));
    }
    for (Node& child : node.Children())
    {
        CollectTreeComponents(child, out);
    }
}
} // namespace

Node::Node(std::string name) : _name(std::move(name)), _transformVersion(NextTransformVersion()) {}

Node::~Node()
{
    // Teardown callbacks need a whole node, so they run before routines, components or children
    // are released.
    if (!_tornDown)
    {
        LifecycleAccess::Teardown(*this);
    }
    StopAllRoutines();
    CompactRoutines();
    // Handles test false from here on, before the members (components, children) go.
    LifecycleAccess::MarkDead(*this);
    // Cleared by hand so that component destructors run while the node's other fields are still
    // alive.
    _components.clear();
    _children.clear();
}

Scene* Node::GetScene() const
{
    const Node* node = this;
    while (node->_parent != nullptr)
    {
        node = node->_parent;
    }
    return node->_scene;
}

Engine* Node::GetEngine() const
{
    Scene* scene = GetScene();
    return scene ? &scene->GetEngine() : nullptr;
}

Node& Node::Root()
{
    Node* node = this;
    while (node->_parent != nullptr)
    {
        node = node->_parent;
    }
    return *node;
}

Node& Node::AddChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

Node& Node::AddChild(std::unique_ptr<Node> child)
{
    if (!child)
    {
        throw MissingArgumentError("AddChild needs a node");
    }
    // Ownership arrives with the pointer, so a node still held by a parent or scene list would end
    // up with two owners.
    if (child->_parent != nullptr || child->_scene != nullptr)
    {
        throw InvalidArgumentError("AddChild takes a free-standing root; use SetParent to move '" + child->_name + "'");
    }
    // The child is a root here, so this holds when this node lives in the child's own tree;
    // linking them would make an ownership cycle.
    if (IsChildOf(*child))
    {
        throw InvalidArgumentError("a node cannot be added under itself");
    }
    Node& added = *child;
    added._parent = this;
    _children.push_back(std::move(child));
    // Touching the added node alone is enough, since its descendants take their TransformVersion
    // from the whole chain above them.
    added.TouchTransform();
    LifecycleAccess::Placed(added, _activeInHierarchy);
    return added;
}

void Node::SetParent(Node* parent, bool worldPositionStays)
{
    // A scene root asked to be a root again is a no-op, but a free-standing root given nullptr
    // must not match: it goes on to the error below.
    if (parent == _parent && (parent != nullptr || _scene != nullptr))
    {
        return;
    }
    if (parent != nullptr && parent->IsChildOf(*this))
    {
        throw InvalidArgumentError("cannot parent '" + _name + "' under itself or its own descendant");
    }
    if (_parent == nullptr && _scene == nullptr)
    {
        throw InvalidOperationError("'" + _name + "' is a free-standing root owned elsewhere; use AddChild");
    }
    // Looked up before the detach, which clears the link that leads to the scene. The checks that
    // throw also come first, so a refused call leaves the tree as it was.
    Scene* targetScene = parent == nullptr ? GetScene() : nullptr;
    if (parent == nullptr && targetScene == nullptr)
    {
        throw InvalidOperationError("'" + _name + "' is in no scene and cannot become a root");
    }

    glm::vec3 worldPosition = Position();
    glm::quat worldRotation = Rotation();
    glm::vec3 worldScale = LossyScale();

    std::unique_ptr<Node> self = DetachFromOwner();
    if (parent != nullptr)
    {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    }
    else
    {
        _scene = targetScene;
        LifecycleAccess::Roots(*targetScene).push_back(std::move(self));
    }

    if (worldPositionStays)
    {
        if (_parent != nullptr)
        {
            // With an unrotated parent at x = 10 and scale 2, a world x of 14 becomes local (14 -
            // 10) / 2 = 2.
            _localPosition = _parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::inverse(_parent->Rotation()) * worldRotation;
            glm::vec3 parentScale = _parent->LossyScale();
            for (int axis = 0; axis < 3; ++axis)
            {
                // An axis on which the parent has scale 0 has no quotient and keeps its old local
                // scale. Otherwise world 6 under parent 2 gives local 3.
                if (parentScale[axis] != 0.0f)
                {
                    _localScale[axis] = worldScale[axis] / parentScale[axis];
                }
            }
        }
        else
        {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even if the local values did not change, because the chain above them did.
    TouchTransform();

    bool wasActive = _activeInHierarchy;
    RefreshHierarchy(_parent != nullptr ? _parent->_activeInHierarchy : true);
    {
        std::vector<Handle<Component>> components;
        // Collected once links, transform and active flags are updated, so that
        // OnTransformParentChanged sees the new state across the subtree.
        CollectTreeComponents(*this, components);
        for (const Handle<Component>& each : components)
        {
            Component* component = each.Get();
            // An earlier callback may have destroyed this component, and one that has not awoken
            // yet is not told.
            if (component != nullptr && component->_awoken && !component->_destroyed)
            {
                try
                {
                    component->OnTransformParentChanged();
                }
                catch (const std::exception& error)
                {
                    Log::Error("exception in OnTransformParentChanged of " + LifecycleAccess::TypeName(*component) +
                               ": " + error.what());
                }
            }
        }
    }
    if (wasActive != _activeInHierarchy)
    {
        LifecycleAccess::RefreshSubtree(*this);
    }
}

bool Node::IsChildOf(const Node& ancestor) const
{
    for (const Node* node = this; node != nullptr; node = node->_parent)
    {
        if (node == &ancestor)
        {
            return true;
        }
    }
    return false;
}

Node& Node::Child(std::size_t index) const
{
    if (index >= _children.size())
    {
        throw OutOfRangeError("child index out of range");
    }
    return *_children[index];
}

std::vector<Node*> Node::ChildList() const
{
    std::vector<Node*> list;
    list.reserve(_children.size());
    for (const auto& child : _children)
    {
        list.push_back(child.get());
    }
    return list;
}

// Dereferences the scene without a check, so callers first rule out a free-standing root, which
// sits in no list.
std::vector<std::unique_ptr<Node>>& Node::SiblingList()
{
    if (_parent != nullptr)
    {
        return _parent->_children;
    }
    return LifecycleAccess::Roots(*_scene);
}

std::size_t Node::SiblingIndex() const
{
    if (_parent == nullptr && _scene == nullptr)
    {
        return 0;
    }
    auto& list = const_cast<Node*>(this)->SiblingList();
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        if (list[i].get() == this)
        {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::ptrdiff_t index)
{
    if (_parent == nullptr && _scene == nullptr)
    {
        return;
    }
    auto& list = SiblingList();
    std::ptrdiff_t last = static_cast<std::ptrdiff_t>(list.size()) - 1;
    // With four siblings, -5 becomes 0 and PTRDIFF_MAX becomes 3.
    std::ptrdiff_t target = std::clamp<std::ptrdiff_t>(index, 0, last);
    std::ptrdiff_t current = static_cast<std::ptrdiff_t>(SiblingIndex());
    if (target < current)
    {
        // Moving D from 3 to 1 in A B C D rotates the range B C D and gives A D B C.
        std::rotate(list.begin() + target, list.begin() + current, list.begin() + current + 1);
    }
    else if (target > current)
    {
        // Moving A from 0 to 2 in A B C D gives B C A D.
        std::rotate(list.begin() + current, list.begin() + current + 1, list.begin() + target + 1);
    }
}

void Node::SetAsLastSibling() { SetSiblingIndex(PTRDIFF_MAX); }

Node* Node::FindChild(std::string_view name) const
{
    for (const auto& child : _children)
    {
        if (child->_name == name)
        {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::Find(std::string_view path) const
{
    if (path.empty())
    {
        return nullptr;
    }
    const Node* node = this;
    while (node != nullptr)
    {
        // For "A/B" the first pass looks up A and leaves "B"; the second finds no slash, looks up
        // all that is left and stops. A missing step ends the loop with nullptr.
        std::size_t slash = path.find('/');
        node = node->FindChild(path.substr(0, slash));
        if (slash == std::string_view::npos)
        {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return const_cast<Node*>(node);
}

std::string Node::Path() const
{
    std::string path = _name;
    for (const Node* node = _parent; node != nullptr; node = node->_parent)
    {
        // The result begins with the root's own name, while Find starts among a node's children,
        // so the root's Find does not resolve this path as it stands.
        path = node->_name + "/" + path;
    }
    return path;
}

void Node::RefreshHierarchy(bool parentActive)
{
    _activeInHierarchy = parentActive && _activeSelf;
    for (auto& child : _children)
    {
        child->RefreshHierarchy(_activeInHierarchy);
    }
}

void Node::SetActive(bool active)
{
    if (_activeSelf == active)
    {
        return;
    }
    _activeSelf = active;
    bool wasActive = _activeInHierarchy;
    RefreshHierarchy(_parent != nullptr ? _parent->_activeInHierarchy : true);
    // Under an inactive parent only the node's own flag changes; the effective state stays off and
    // nothing has to be delivered.
    if (wasActive == _activeInHierarchy)
    {
        return;
    }
    if (!_activeInHierarchy)
    {
        // Handles are gathered first, because destroying coroutine frames runs the destructors of
        // their locals, which may free nodes still to be visited.
        std::vector<Handle<Node>> nodes;
        std::vector<Node*> stack{this};
        while (!stack.empty())
        {
            Node* node = stack.back();
            stack.pop_back();
            nodes.emplace_back(node);
            for (auto& child : node->_children)
            {
                stack.push_back(child.get());
            }
        }
        for (const Handle<Node>& node : nodes)
        {
            if (Node* live = node.Get())
            {
                live->StopAllRoutines();
            }
        }
    }
    LifecycleAccess::RefreshSubtree(*this);
}

void Node::SetLayer(int layer)
{
    // LayerMask shifts a 32-bit one by this value, which is defined only for 0..31.
    if (layer < 0 || layer > 31)
    {
        throw InvalidArgumentError("layer must be 0..31");
    }
    _layer = layer;
}

Component& Node::AddComponent(std::unique_ptr<Component> component)
{
    if (!component)
    {
        throw MissingArgumentError("AddComponent needs a component");
    }
    if (component->_node != nullptr)
    {
        throw InvalidArgumentError("the component is already on a node");
    }
    Component& added = *component;
    added._node = this;
    _components.push_back(std::move(component));
    LifecycleAccess::Refresh(added);
    return added;
}

Component& Node::ComponentAt(std::size_t index) const
{
    if (index >= _components.size())
    {
        throw OutOfRangeError("component index out of range");
    }
    return *_components[index];
}

// ---- Transform ----

void Node::TouchTransform() { _transformVersion = NextTransformVersion(); }

void Node::SetLocalPosition(const glm::vec3& position)
{
    _localPosition = position;
    TouchTransform();
}

void Node::SetLocalRotation(const glm::quat& rotation)
{
    _localRotation = rotation;
    TouchTransform();
}

void Node::SetLocalScale(const glm::vec3& scale)
{
    _localScale = scale;
    TouchTransform();
}

glm::mat4 Node::LocalMatrix() const
{
    // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about z
    // and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and (5, 2, 0).
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
    return glm::scale(matrix, _localScale);
}

glm::mat4 Node::WorldMatrix() const
{
    return _parent != nullptr ? _parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 Node::Position() const
{
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Node::SetPosition(const glm::vec3& position)
{
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Node::Rotation() const { return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation; }

void Node::SetRotation(const glm::quat& rotation)
{
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Node::LossyScale() const { return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale; }

glm::vec3 Node::TransformPoint(const glm::vec3& localPoint) const
{
    return glm::vec3(WorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& worldPoint) const
{
    // Needs a non-zero scale on each axis of this node and its ancestors, since a zero leaves the
    // matrix without an inverse.
    return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Node::TransformDirection(const glm::vec3& localDirection) const { return Rotation() * localDirection; }

glm::vec3 Node::InverseTransformDirection(const glm::vec3& worldDirection) const
{
    return glm::inverse(Rotation()) * worldDirection;
}

// A node at version 5 under a parent at 7 reports 7. Moving it under a parent at 3 touches it with
// a new number, say 9, so the result still rises.
std::uint64_t Node::TransformVersion() const
{
    std::uint64_t version = 0;
    for (const Node* node = this; node != nullptr; node = node->_parent)
    {
        version = std::max(version, node->_transformVersion);
    }
    return version;
}

std::unique_ptr<Node> Node::DetachFromOwner()
{
    auto& list = SiblingList();
    std::unique_ptr<Node> self;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if (it->get() == this)
        {
            // Moved out before the erase, which would otherwise delete this node while its method
            // runs.
            self = std::move(*it);
            list.erase(it);
            break;
        }
    }
    _parent = nullptr;
    _scene = nullptr;
    return self;
}

// ---- Destroy and Instantiate ----

void Destroy(Node& node, float delaySeconds)
{
    if (node.IsDestroying())
    {
        return;
    }
    Engine* engine = node.GetEngine();
    if (engine == nullptr)
    {
        if (node.Parent() == nullptr)
        {
            throw InvalidOperationError("'" + node.Name() + "' is a free-standing root; its owner frees it");
        }
        LifecycleAccess::DestroyNow(node);
        return;
    }
    if (delaySeconds > 0.0f)
    {
        // The node is not marked yet, so it goes on running and can still be destroyed sooner; a
        // handle is stored for that case. Time 10 with delay 2.5 is due at 12.5.
        engine->_delayed.push_back({Handle<Node>(node), engine->GetTime().TimeSinceStart() + delaySeconds});
        return;
    }
    std::vector<Node*> stack{&node};
    while (!stack.empty())
    {
        Node* each = stack.back();
        stack.pop_back();
        // The whole subtree is marked now but only its top is queued; a later Destroy on a
        // descendant returns at the first check.
        LifecycleAccess::MarkDestroying(*each);
        for (std::size_t i = 0; i < each->ComponentCount(); ++i)
        {
            LifecycleAccess::MarkDestroying(each->ComponentAt(i));
        }
        for (Node& child : each->Children())
        {
            stack.push_back(&child);
        }
    }
    engine->_pendingNodes.emplace_back(node);
}

void Destroy(Component& component)
{
    if (component.IsDestroying())
    {
        return;
    }
    Engine* engine = component.GetEngine();
    if (engine == nullptr)
    {
        LifecycleAccess::DestroyNow(component);
        return;
    }
    LifecycleAccess::MarkDestroying(component);
    engine->_pendingComponents.emplace_back(component);
}

void DestroyChildren(Node& node)
{
    // Walks a copied list because, without an engine, Destroy removes the child at once and would
    // change the children during the walk.
    for (Node* child : node.ChildList())
    {
        Destroy(*child);
    }
}

namespace
{
std::unique_ptr<Node> CopyTree(const Node& original, CloneMap& map, std::vector<Component*>& copies)
{
    auto copy = std::make_unique<Node>(original.Name());
    copy->SetActive(original.IsActiveSelf());
    copy->SetLayer(original.Layer());
    copy->SetLocalPosition(original.LocalPosition());
    copy->SetLocalRotation(original.LocalRotation());
    copy->SetLocalScale(original.LocalScale());
    map.Add(original, *copy);
    for (std::size_t i = 0; i < original.ComponentCount(); ++i)
    {
        const Component& component = original.ComponentAt(i);
        std::unique_ptr<Component> clone = component.Clone();
        if (!clone)
        {
            // The partial copy is owned by unique_ptr and freed as the exception leaves.
            throw InvalidOperationError(LifecycleAccess::TypeName(component) +
                                        " cannot be copied: derive it from engine::Clonable");
        }
        map.Add(component, *clone);
        copies.push_back(clone.get());
        // A new node counts as active, so plain AddComponent would call Refresh on a component
        // whose tree is still half built.
        LifecycleAccess::AttachQuietly(*copy, std::move(clone));
    }
    for (const Node& child : original.Children())
    {
        LifecycleAccess::AttachChildQuietly(*copy, CopyTree(child, map, copies));
    }
    return copy;
}

std::unique_ptr<Node> CopyForInstantiate(const Node& original)
{
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<Node> copy = CopyTree(original, map, copies);
    for (Component* component : copies)
    {
        // Runs after the whole tree is copied, so the map also holds nodes and components that
        // come later in it.
        component->OnCloned(map);
    }
    return copy;
}
} // namespace

// The copy is complete before the parent's children change, so the parent may even be the original
// or lie inside it.
Node& Instantiate(const Node& original, Node& parent) { return parent.AddChild(CopyForInstantiate(original)); }

Node& Instantiate(const Node& original, Scene& scene) { return scene.AddRoot(CopyForInstantiate(original)); }

Node& Instantiate(const Node& original)
{
    Scene* scene = original.GetScene();
    if (scene == nullptr)
    {
        throw InvalidOperationError("'" + original.Name() + "' is in no scene; give Instantiate a parent");
    }
    // Local values are kept, so a nested original can end up elsewhere: local x 2 under a parent
    // at 10 is world 12, but its root copy sits at 2.
    return Instantiate(original, *scene);
}
} // namespace engine
