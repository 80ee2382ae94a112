// One loaded scene: its root nodes. Scenes are made by the SceneManager, never free-standing.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;
class Node;

class Scene
{
public:
    Scene(Engine& engine, std::string name);
    // Destroys every root (OnDisable/OnDestroy delivered).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    Engine& GetEngine() const { return *_engine; }

    // Creates a root at the end of the roots.
    Node& CreateNode(std::string name);
    // Adopts a free-standing root (InvalidArgumentError if it has a parent or a scene).
    Node& AddRoot(std::unique_ptr<Node> node);

    std::size_t RootCount() const { return _roots.size(); }
    Node& Root(std::size_t index) const; // OutOfRangeError
    std::vector<Node*> Roots() const;
    // "Root/Child/Grandchild": the first root of that name, then as Node::Find. Else nullptr.
    Node* Find(std::string_view path) const;

    // Destroys every root now, delivering OnDisable/OnDestroy (used when the scene is unloaded).
    void Clear();

private:
    friend class Node;
    friend struct LifecycleAccess;

    Engine* _engine;
    std::string _name;
    std::vector<std::unique_ptr<Node>> _roots;
};
} // namespace engine
