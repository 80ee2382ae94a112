// A sound request's value together with its enumeration: the bank is chosen by the enumeration, the entry by the
// value, and the pooled source is named after the value's name. Any enumeration with a SoundEnumName overload
// (found by argument-dependent lookup) converts implicitly.
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace SoundSystem
{
template <class E>
concept SoundEnumeration = std::is_enum_v<E> && requires(E value)
{
    {
        SoundEnumName(value)
        } -> std::convertible_to<std::string_view>;
};

class SoundEnum
{
public:
    template <SoundEnumeration E>
    SoundEnum(E value) // NOLINT: implicit on purpose, callers pass the enumerator itself
        : _type(typeid(E)), _value(static_cast<int>(value)), _name(SoundEnumName(value))
    {
    }

    std::type_index Type() const { return _type; }
    int Value() const { return _value; }
    std::string_view Name() const { return _name; }
    template <class E> bool Is() const { return _type == std::type_index(typeid(E)); }
    // The value as E; only meaningful when Is<E>().
    template <class E> E As() const { return static_cast<E>(_value); }

    friend bool operator==(const SoundEnum& a, const SoundEnum& b)
    {
        return a._type == b._type && a._value == b._value;
    }

private:
    std::type_index _type;
    int _value;
    std::string_view _name;
};
} // namespace SoundSystem
