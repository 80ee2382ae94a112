#include "framework/services/scene_registry_link.h"

#include "framework/services/service_locator.h"

namespace Corvane::Services
{
SceneRegistryLink::SceneRegistryLink(engine::SceneManager& scenes)
    : _scenes(scenes), _listener(scenes.AddSceneUnloaded([](const std::string&) { ServiceLocator::Reset(); }))
{
}

SceneRegistryLink::~SceneRegistryLink() { _scenes.RemoveListener(_listener); }
} // namespace Corvane::Services
