// Prefabs: named C++ builder functions that build a subtree with its components wired under a given parent.
// Data names them in its "...Template" fields; screens build from those names.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Node;

class PrefabRegistry
{
public:
    // Builds the prefab's root under `parent` and returns it.
    using Builder = std::function<Node*(Node& parent)>;

    // Throws InvalidArgumentError for an empty name, an empty builder or a name already registered.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    // Names in sorted order (for the debug tools and data checks).
    std::vector<std::string> Names() const;

    // Throws MissingKeyError "unknown prefab '<name>'" for a name never registered, and InvalidOperationError
    // when the builder returns no node.
    Node& Build(std::string_view name, Node& parent) const;

private:
    std::map<std::string, Builder, std::less<>> _builders;
};
} // namespace engine
