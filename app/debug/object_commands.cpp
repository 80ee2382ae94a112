/*
 * Finds scene objects by name and switches them or their components, or prints the tree below
 * them. Each command checks its argument count, resolves the object through FindObject, parses the
 * state where it takes one, and changes something only after all of that has succeeded. FindObject
 * reaches the scene through the RemoteDebugConsole registered in the service locator, so without
 * that service every lookup fails. FindObject, ParseState and the two message helpers also serve
 * DebugObjectManager.
 */
#include "debug/object_commands.h"

#include "debug/remote_debug_console.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "framework/menus/menu_loader.h"
#include "framework/services/service_locator.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace Dravik::Debug
{
namespace
{
// Depth-first search that tests a node before its children and returns the first match, so with
// duplicate names the one earliest in the tree wins. With includeInactive false, an inactive node
// ends the search of its whole branch.
engine::Node* FindIn(engine::Node& node, const std::string& name, bool includeInactive)
{
    if (!includeInactive && !node.IsActiveInHierarchy())
    {
        return nullptr;
    }
    if (node.Name() == name)
    {
        return &node;
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
    {
        if (engine::Node* found = FindIn(node.Child(i), name, includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}
} // namespace

engine::Node* ObjectCommands::FindObject(const std::string& name, bool includeInactive)
{
    const auto* console = Corvane::Services::ServiceLocator::Instance().Resolve<RemoteDebugConsole>();
    engine::Scene* scene = console != nullptr ? console->GetScene() : nullptr;
    if (scene == nullptr)
    {
        return nullptr;
    }
    // Roots are searched in order, each one completely before the next, so a deep match under the
    // first root beats a root of that name further on.
    for (engine::Node* root : scene->Roots())
    {
        if (engine::Node* found = FindIn(*root, name, includeInactive))
        {
            return found;
        }
    }
    return nullptr;
}

// On any other text, an empty one included, this returns false and leaves state untouched.
bool ObjectCommands::ParseState(const std::string& text, bool& state)
{
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII text.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower == "true" || lower == "false")
    {
        state = lower == "true";
        return true;
    }
    return false;
}

void ObjectCommands::CouldNotBeFound(const std::string& name)
{
    engine::Log::Info("Object with name '" + name + "' could not be find.");
}

void ObjectCommands::StateNotValid(const std::string& text)
{
    engine::Log::Info("Boolean '" + text + "' state is not valid.");
}

void ObjectCommands::SetObjectActive(const Args& args)
{
    if (args.size() < 2)
    {
        engine::Log::Info("Invalid args. This command takes two arguments.");
        return;
    }
    // Inactive objects are looked at too, so an object switched off here can be switched on again.
    engine::Node* object = FindObject(args[0], true);
    if (object == nullptr)
    {
        CouldNotBeFound(args[0]);
        return;
    }
    bool state = false;
    if (!ParseState(args[1], state))
    {
        StateNotValid(args[1]);
        return;
    }
    object->SetActive(state);
    engine::Log::Info("Object '" + args[0] + "' active has been changed to " + args[1]);
}

// Appends to out instead of replacing it, and includes inactive children. A holding B, which holds
// C, called with indent 0, gives "+A", " +B" and "  +C" on three lines.
void ObjectCommands::PrintObjectChilds(const engine::Node& object, int indent, std::string& out)
{
    out += std::string(static_cast<std::size_t>(indent), ' ') + "+" + object.Name() + "\n";
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
    {
        PrintObjectChilds(object.Child(i), indent + 1, out);
    }
}

void ObjectCommands::PrintObjectHierarchy(const Args& args)
{
    if (args.empty())
    {
        engine::Log::Info("Invalid args. This command takes one arguments.");
        return;
    }
    const engine::Node* object = FindObject(args[0], false);
    if (object == nullptr)
    {
        CouldNotBeFound(args[0]);
        return;
    }
    std::string out;
    PrintObjectChilds(*object, 0, out);
    engine::Log::Info(out);
}

void ObjectCommands::SetObjectComponentActive(const Args& args)
{
    if (args.size() < 3)
    {
        engine::Log::Info("Invalid args. This command takes three arguments.");
        return;
    }
    // Unlike SetObjectActive, this looks only at active objects, so the components of an inactive
    // object cannot be switched by this command.
    engine::Node* object = FindObject(args[0], false);
    if (object == nullptr)
    {
        CouldNotBeFound(args[0]);
        return;
    }
    engine::Component* match = nullptr;
    for (engine::Component* component : object->GetComponents<engine::Component>())
    {
        // The type has to match the full name exactly, letter case included, as ListComponents
        // prints it. With several components of one type, only the first is switched.
        if (Halbrook::UI::MenuLoader::FullName(typeid(*component)) == args[1])
        {
            match = component;
            break;
        }
    }
    if (match == nullptr)
    {
        engine::Log::Info("Coponent of type " + args[1] + " could not be found at object " + args[0] + ".");
        return;
    }
    bool state = false;
    if (!ParseState(args[2], state))
    {
        StateNotValid(args[2]);
        return;
    }
    match->SetEnabled(state);
}
} // namespace Dravik::Debug
