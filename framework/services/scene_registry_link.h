// Gives every scene its own registry: the registry is replaced when a scene is unloaded, that is after the old
// scene's objects are destroyed and its unload listeners added before this link have run, and before the new
// scene's builder creates the objects that register themselves; the loaded notification comes after those.
// Create one for the life of the engine, before any scene is loaded.
#pragma once

#include "engine/core/scene_manager.h"

namespace Corvane::Services
{
class SceneRegistryLink
{
public:
    explicit SceneRegistryLink(engine::SceneManager& scenes);
    ~SceneRegistryLink();
    SceneRegistryLink(const SceneRegistryLink&) = delete;
    SceneRegistryLink& operator=(const SceneRegistryLink&) = delete;

private:
    engine::SceneManager& _scenes;
    engine::SceneManager::ListenerId _listener;
};
} // namespace Corvane::Services
