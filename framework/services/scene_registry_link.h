// Gives every scene its own registry. On a scene change the order is: the unload notification (the listeners
// added here, while the old registry still stands; the old scene's objects are already destroyed), then the
// registry is replaced by an empty one, then the new scene's builder creates the objects that register
// themselves, then the scene manager's loaded notification. Create one for the life of the engine.
#pragma once

#include "engine/core/scene_manager.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvane::Services
{
class SceneRegistryLink
{
public:
    explicit SceneRegistryLink(engine::SceneManager& scenes);
    ~SceneRegistryLink();
    SceneRegistryLink(const SceneRegistryLink&) = delete;
    SceneRegistryLink& operator=(const SceneRegistryLink&) = delete;

    // Called with the old scene's name before its registry is replaced.
    void AddSceneUnloaded(std::function<void(const std::string& sceneName)> listener);

private:
    void OnSceneUnloaded(const std::string& sceneName);

    engine::SceneManager& _scenes;
    std::vector<std::function<void(const std::string&)>> _unloaded;
    engine::SceneManager::ListenerId _listener;
};
} // namespace Corvane::Services
