/*
 * Maps scene names to builder functions and swaps the current scene for a newly built one. Load
 * and LoadAsync check the name and queue a request; ProcessLoads later takes requests from the
 * front and passes them to Activate, which LoadImmediately calls directly. Activate clears the old
 * scene, tells the unloaded listeners, builds the new scene and tells the loaded listeners. The
 * persistent scene takes no part in the swap, so nodes moved there stay.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/core/errors.h"
#include "engine/core/lifecycle_access.h"
#include "engine/core/node.h"

namespace engine
{
SceneManager::SceneManager(Engine& engine)
    : _engine(engine), _current(std::make_unique<Scene>(engine, "")),
      _persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad"))
{
}

// Members are destroyed in reverse order, so without these calls _persistent would be gone while
// _current was still being cleared.
SceneManager::~SceneManager()
{
    _current->Clear();
    _persistent->Clear();
}

void SceneManager::Register(std::string name, SceneBuilder builder)
{
    if (name.empty() || !builder)
    {
        throw MissingArgumentError("a scene needs a name and a builder");
    }
    _builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const { return _builders.find(name) != _builders.end(); }

// The reference points into the map, so registering the same name again replaces the function
// behind it.
const SceneBuilder& SceneManager::BuilderOf(std::string_view name) const
{
    auto it = _builders.find(name);
    if (it == _builders.end())
    {
        throw MissingKeyError("no scene registered as '" + std::string(name) + "'");
    }
    return it->second;
}

void SceneManager::DontDestroyOnLoad(Node& node)
{
    Node& root = node.Root();
    Scene* scene = LifecycleAccess::RootScene(root);
    if (scene == nullptr)
    {
        throw InvalidOperationError("'" + root.Name() + "' is in no scene");
    }
    if (scene == _persistent.get())
    {
        return;
    }
    // Detach hands over ownership, so the node object stays the same and root remains valid.
    // Unlike AddRoot, this move does not call Placed.
    std::unique_ptr<Node> moved = LifecycleAccess::Detach(root);
    LifecycleAccess::SetScene(root, _persistent.get());
    LifecycleAccess::Roots(*_persistent).push_back(std::move(moved));
}

void SceneManager::Load(std::string_view name)
{
    // Called only for its exception: an unknown name fails here, at the caller, and not at the end
    // of the frame.
    BuilderOf(name);
    _requests.push_back({std::string(name), nullptr});
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadAsync(std::string_view name)
{
    BuilderOf(name);
    auto operation = std::make_shared<SceneLoadOperation>(std::string(name));
    _requests.push_back({std::string(name), operation});
    return operation;
}

Scene& SceneManager::LoadImmediately(std::string_view name)
{
    if (_engine.IsInFrame())
    {
        throw InvalidOperationError("LoadImmediately is for start-up; use Load inside a frame");
    }
    Activate(std::string(name));
    return *_current;
}

SceneManager::ListenerId SceneManager::AddSceneUnloaded(std::function<void(const std::string&)> listener)
{
    _unloaded.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

SceneManager::ListenerId SceneManager::AddSceneLoaded(std::function<void(Scene&)> listener)
{
    _loaded.emplace_back(_nextListener, std::move(listener));
    return _nextListener++;
}

// Both lists draw their ids from one counter, so an id fits at most one entry and need not say
// which list it came from. An unknown id removes nothing.
void SceneManager::RemoveListener(ListenerId id)
{
    std::erase_if(_unloaded, [id](const auto& entry) { return entry.first == id; });
    std::erase_if(_loaded, [id](const auto& entry) { return entry.first == id; });
}

void SceneManager::Activate(const std::string& name)
{
    // Copied: a builder may register scenes, which would replace the function while it runs.
    SceneBuilder builder = BuilderOf(name);
    bool hadScene = _hasLoaded;
    std::string oldName = _current->Name();
    _current->Clear();
    if (hadScene)
    {
        // Loops over a copy, so a listener may add or remove listeners. Such changes count from
        // the next load: one removed now can still get this call.
        auto listeners = _unloaded;
        for (auto& [id, listener] : listeners)
        {
            listener(oldName);
        }
    }
    // Until here Current() is still the old scene, so that is what the unloaded listeners see.
    _current = std::make_unique<Scene>(_engine, name);
    _hasLoaded = true;
    builder(*_current);
    auto listeners = _loaded;
    for (auto& [id, listener] : listeners)
    {
        listener(*_current);
    }
}

void SceneManager::ProcessLoads()
{
    while (!_requests.empty())
    {
        Request& front = _requests.front();
        if (front.operation)
        {
            front.operation->_progress = 0.9f;
            if (!front.operation->_allowActivation)
            {
                return;
            }
        }
        // Taken off the queue before Activate, so a builder that throws does not leave its request
        // to be served again. A load requested during Activate joins the back and is served by
        // this same loop.
        Request request = std::move(front);
        _requests.pop_front();
        Activate(request.name);
        if (request.operation)
        {
            request.operation->Complete();
        }
    }
}
} // namespace engine
