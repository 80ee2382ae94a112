// Named values for "{name}" placeholders, read when the text is made. An object exposes its fields by name;
// FieldArguments does that with getters, so the values are always current.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{
class TextArgumentSource
{
public:
    virtual ~TextArgumentSource() = default;
    // The value of a named argument, none when the source has no such name.
    virtual std::optional<std::string> GetArgument(std::string_view name) const = 0;
};

class FieldArguments : public TextArgumentSource
{
public:
    using Getter = std::function<std::string()>;

    // Replaces any getter of the same name.
    void Add(std::string name, Getter getter);
    std::optional<std::string> GetArgument(std::string_view name) const override;

private:
    std::map<std::string, Getter, std::less<>> _getters;
};
} // namespace engine
