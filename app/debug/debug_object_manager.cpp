/*
 * Keeps one scene object between console commands, so that later commands can act on it without
 * naming it again. CacheObject has to succeed first; ListComponents and SetActive then fetch the
 * object through Cached() on each call and stop with a message when that gives null. The lookup by
 * name, the parsing of a state and the shared failure messages come from ObjectCommands.
 */
#include "debug/debug_object_manager.h"

#include "debug/object_commands.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/menus/menu_loader.h"

#include <exception>
#include <typeinfo>

namespace Dravik::Debug
{
engine::Handle<engine::Node> DebugObjectManager::m_cachedObject;

engine::Node* DebugObjectManager::Cached() { return m_cachedObject ? m_cachedObject.Get() : nullptr; }

void DebugObjectManager::CacheObject(const Args& args)
{
    if (args.empty())
    {
        engine::Log::Info("Invalid args. This command takes one arguments.");
        return;
    }
    // Passing false limits the search to objects active in the hierarchy. A failed lookup returns
    // before the assignment below, so the object cached earlier stays cached.
    engine::Node* object = ObjectCommands::FindObject(args[0], false);
    if (object == nullptr)
    {
        ObjectCommands::CouldNotBeFound(args[0]);
        return;
    }
    m_cachedObject = engine::Handle<engine::Node>(object);
    engine::Log::Info("Object '" + args[0] + "' is now cached.");
}

void DebugObjectManager::CleanCache(const Args&)
{
    m_cachedObject = nullptr;
    engine::Log::Info("Cached object cleaned...");
}

void DebugObjectManager::ListComponents(const Args&)
{
    engine::Node* object = Cached();
    if (object == nullptr)
    {
        engine::Log::Info("Cache an object before listing components.");
        return;
    }
    try
    {
        engine::Log::Info(" +" + object->Name());
        std::string list;
        for (const engine::Component* component : object->GetComponents<engine::Component>())
        {
            // Dereferencing makes typeid give the component's runtime type instead of
            // engine::Component. SetObjectComponentActive compares its type argument with this
            // same text.
            list += "\t-" + Halbrook::UI::MenuLoader::FullName(typeid(*component)) + "\n";
        }
        engine::Log::Info(list);
    }
    catch (const std::exception& failure)
    {
        engine::Log::Error(std::string("ListComponents failed: ") + failure.what());
    }
}

void DebugObjectManager::SetActive(const Args& args)
{
    engine::Node* object = Cached();
    if (object == nullptr)
    {
        engine::Log::Info("Cache an object before.");
        return;
    }
    if (args.empty())
    {
        engine::Log::Info("Invalid args. This command takes one arguments.");
        return;
    }
    bool state = false;
    if (!ObjectCommands::ParseState(args[0], state))
    {
        ObjectCommands::StateNotValid(args[0]);
        return;
    }
    // The handle needs no search by name, so an object switched off here can be switched on again
    // while it stays cached.
    object->SetActive(state);
    engine::Log::Info("Cached object " + object->Name() + " state set to: " + args[0] + ".");
}
} // namespace Dravik::Debug
