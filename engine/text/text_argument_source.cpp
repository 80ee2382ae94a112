/*
 * Keeps getters by name and calls the matching one on each lookup.
 */
#include "engine/text/text_argument_source.h"

#include "engine/core/errors.h"

namespace engine
{
void FieldArguments::Add(std::string name, Getter getter)
{
    // An empty std::function would otherwise throw only when GetArgument calls it, far from the
    // mistake.
    if (!getter)
    {
        throw MissingArgumentError("A text argument needs a getter");
    }
    _getters[std::move(name)] = std::move(getter);
}

std::optional<std::string> FieldArguments::GetArgument(std::string_view name) const
{
    const auto found = _getters.find(name);
    if (found == _getters.end())
    {
        return std::nullopt;
    }
    return found->second();
}
} // namespace engine
