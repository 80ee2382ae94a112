// Per-object locale variants: a value for each locale (a sprite name, a font size, a text) applied to its
// object by a function the owner gives, so any component can use it.
#pragma once

#include "engine/core/errors.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine
{
template <class T> class LocaleVariants
{
public:
    using Applier = std::function<void(const T&)>;

    explicit LocaleVariants(Applier apply) : _apply(std::move(apply))
    {
        if (!_apply)
        {
            throw MissingArgumentError("Locale variants need a function that applies a value");
        }
    }

    void Set(std::string locale, T value) { _values.insert_or_assign(std::move(locale), std::move(value)); }

    const T* Find(std::string_view locale) const
    {
        const auto found = _values.find(locale);
        return found == _values.end() ? nullptr : &found->second;
    }

    // Applies the locale's value; an object with no variant for it keeps what it shows and gives false.
    bool Apply(std::string_view locale) const
    {
        const T* value = Find(locale);
        if (!value)
        {
            return false;
        }
        _apply(*value);
        return true;
    }

private:
    Applier _apply;
    std::map<std::string, T, std::less<>> _values;
};
} // namespace engine
