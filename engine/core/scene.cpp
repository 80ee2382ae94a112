/*
 * Owns a scene's root nodes and lends out plain pointers and references to them. A node enters
 * through AddRoot, which CreateNode also uses: it is linked to the scene, stored, and only then
 * announced as placed. Clear, which the destructor also runs, tears the roots down, unlinks them
 * and frees them.
 */
#include "engine/core/scene.h"

#include "engine/core/errors.h"
#include "engine/core/lifecycle_access.h"
#include "engine/core/node.h"

namespace engine
{
Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() { Clear(); }

Node& Scene::CreateNode(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }

Node& Scene::AddRoot(std::unique_ptr<Node> node)
{
    if (!node)
    {
        throw MissingArgumentError("AddRoot needs a node");
    }
    if (node->Parent() != nullptr || LifecycleAccess::RootScene(*node) != nullptr)
    {
        throw InvalidArgumentError("AddRoot takes a free-standing root; use SetParent to move '" + node->Name() + "'");
    }
    // Taken before the move below empties node. It refers to the node itself, so it stays valid
    // when _roots reallocates.
    Node& added = *node;
    LifecycleAccess::SetScene(added, this);
    _roots.push_back(std::move(node));
    LifecycleAccess::Placed(added, true);
    return added;
}

Node& Scene::Root(std::size_t index) const
{
    if (index >= _roots.size())
    {
        throw OutOfRangeError("root index out of range");
    }
    return *_roots[index];
}

std::vector<Node*> Scene::Roots() const
{
    std::vector<Node*> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots)
    {
        roots.push_back(root.get());
    }
    return roots;
}

Node* Scene::Find(std::string_view path) const
{
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : _roots)
    {
        if (root->Name() == first)
        {
            // For "A/B/C", first is "A" and the root searches for "B/C". The first root named "A"
            // decides the result, even if a later one of that name has the child.
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Scene::Clear()
{
    // OnDestroy handlers may create roots; keep going until none are left.
    while (!_roots.empty())
    {
        // Roots() returns a copy, so a root added during the loop cannot invalidate the iteration.
        for (Node* root : Roots())
        {
            LifecycleAccess::Teardown(*root);
        }
        std::vector<std::unique_ptr<Node>> doomed = std::move(_roots);
        _roots.clear();
        for (auto& root : doomed)
        {
            LifecycleAccess::SetScene(*root, nullptr);
        }
        // A root added while these are freed lands in the emptied _roots and gets another pass.
        doomed.clear();
    }
}
} // namespace engine
