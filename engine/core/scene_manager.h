// Named scene builders, the current scene, loads (at the end of the frame, or asynchronously with held
// activation), and the persistent scene whose nodes survive loads.
#pragma once

#include "engine/core/scene.h"
#include "engine/core/scene_load_operation.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{
class Engine;
class Node;

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager
{
public:
    using ListenerId = std::uint64_t;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers (or replaces) the builder of a scene name. MissingArgumentError for an empty name or builder.
    void Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;

    // The active scene; before the first load an empty scene named "".
    Scene& Current() const { return *_current; }
    // The scene of nodes that survive loads. Updated each frame after the current scene.
    Scene& Persistent() const { return *_persistent; }
    // Moves the root of this node's tree into the persistent scene (the node must be in a scene).
    void DontDestroyOnLoad(Node& node);

    // Replaces the current scene at the end of this frame (between frames: the end of the next one).
    // MissingKeyError for a name that is not registered. Requests are served in order; one whose activation is
    // held keeps the later ones waiting.
    void Load(std::string_view name);
    // Same, reporting progress; see SceneLoadOperation.
    std::shared_ptr<SceneLoadOperation> LoadAsync(std::string_view name);
    // Swaps the scene in now. For start-up and test drivers, outside a frame.
    Scene& LoadImmediately(std::string_view name);

    // Fired after the old scene's objects are destroyed and before the new scene's builder runs.
    ListenerId AddSceneUnloaded(std::function<void(const std::string& sceneName)> listener);
    // Fired after the new scene's builder has run.
    ListenerId AddSceneLoaded(std::function<void(Scene& scene)> listener);
    void RemoveListener(ListenerId id);

    // Serves the load queue; Engine::Frame calls it at the end of the frame.
    void ProcessLoads();

private:
    struct Request
    {
        std::string name;
        std::shared_ptr<SceneLoadOperation> operation; // null for Load
    };

    const SceneBuilder& BuilderOf(std::string_view name) const;
    void Activate(const std::string& name);

    Engine& _engine;
    std::map<std::string, SceneBuilder, std::less<>> _builders;
    std::unique_ptr<Scene> _current;
    std::unique_ptr<Scene> _persistent;
    std::deque<Request> _requests;
    std::vector<std::pair<ListenerId, std::function<void(const std::string&)>>> _unloaded;
    std::vector<std::pair<ListenerId, std::function<void(Scene&)>>> _loaded;
    ListenerId _nextListener = 1;
    bool _hasLoaded = false; // the initial empty scene is not reported as unloaded
};
} // namespace engine
