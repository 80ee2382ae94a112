/*
 * Maps names to builder functions and runs them on demand. Register rejects bad entries up front,
 * so Build has only an unknown name or a builder without a result left to report.
 */
#include "engine/assets/prefab_registry.h"

#include "engine/core/errors.h"

namespace engine
{
void PrefabRegistry::Register(std::string name, Builder builder)
{
    if (name.empty())
    {
        throw InvalidArgumentError("a prefab needs a name");
    }
    // An empty std::function would otherwise throw std::bad_function_call only when the prefab is
    // first built.
    if (!builder)
    {
        throw InvalidArgumentError("prefab '" + name + "' needs a builder");
    }
    if (_builders.count(name) != 0)
    {
        throw InvalidArgumentError("prefab '" + name + "' is already registered");
    }
    _builders.emplace(std::move(name), std::move(builder));
}

bool PrefabRegistry::Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }

std::vector<std::string> PrefabRegistry::Names() const
{
    std::vector<std::string> names;
    names.reserve(_builders.size());
    for (const auto& [name, builder] : _builders)
    {
        names.push_back(name);
    }
    return names;
}

Node& PrefabRegistry::Build(std::string_view name, Node& parent) const
{
    auto it = _builders.find(name);
    if (it == _builders.end())
    {
        throw MissingKeyError("unknown prefab '" + std::string(name) + "'");
    }
    // The builder has already run when its result is checked, so a null result does not undo what
    // it did to the parent.
    Node* built = it->second(parent);
    if (built == nullptr)
    {
        throw InvalidOperationError("prefab '" + std::string(name) + "' built no node");
    }
    return *built;
}
} // namespace engine
