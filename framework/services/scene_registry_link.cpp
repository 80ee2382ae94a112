/*
 * Subscribes to the scene manager for its own lifetime and gives its listeners their turn before
 * it swaps the registry.
 */
#include "framework/services/scene_registry_link.h"

#include "framework/services/service_locator.h"

namespace Corvane::Services
{
SceneRegistryLink::SceneRegistryLink(engine::SceneManager& scenes)
    : _scenes(scenes),
      _listener(scenes.AddSceneUnloaded([this](const std::string& sceneName) { OnSceneUnloaded(sceneName); }))
{
}

void SceneRegistryLink::AddSceneUnloaded(std::function<void(const std::string& sceneName)> listener)
{
    _unloaded.push_back(std::move(listener));
}

void SceneRegistryLink::OnSceneUnloaded(const std::string& sceneName)
{
    // Walks a copy, so a listener may add another meanwhile; the new one first runs at the next
    // unload.
    const auto listeners = _unloaded;
    for (const auto& listener : listeners)
    {
        listener(sceneName);
    }
    ServiceLocator::Reset();
}

// The subscribed callback captures this, so it must not outlive the object.
SceneRegistryLink::~SceneRegistryLink() { _scenes.RemoveListener(_listener); }
} // namespace Corvane::Services
