// Console commands that switch scene objects and their components, and print a hierarchy.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class Node;
class Scene;
} // namespace engine

namespace Dravik::Debug
{
class ObjectCommands
{
public:
    using Args = std::vector<std::string>;

    static void SetObjectActive(const Args& args);
    static void PrintObjectHierarchy(const Args& args);
    static void SetObjectComponentActive(const Args& args);
    // One line per object below `object`, depth first: as many spaces as the depth, "+", the name.
    static void PrintObjectChilds(const engine::Node& object, int indent, std::string& out);

    // Shared with the object manager: the object of that name in the current scene; inactive ones only when asked.
    static engine::Node* FindObject(const std::string& name, bool includeInactive);
    // "true" or "false" in any letter case.
    static bool ParseState(const std::string& text, bool& state);
    static void CouldNotBeFound(const std::string& name);
    static void StateNotValid(const std::string& text);
};
} // namespace Dravik::Debug
