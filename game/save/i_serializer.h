// Saved references: an asset from one of the configuration's lists written as "KEY#n" (n 1-based) and read back.
#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Dravik::Data::Serializer
{
class ISerializer
{
public:
    virtual ~ISerializer() = default;

    // The reference text of the asset in the key's list; index 0 when the asset is not listed (or null).
    // Throws engine::MissingKeyError for a key that is not registered.
    template <class T> std::string Serialize(const T* asset, std::string_view key) const
    {
        return SerializeEntry(typeid(T), asset, key);
    }

    // The asset a reference text names, or null for an empty text or an index outside the list. Throws
    // engine::DataError for an unregistered key or an unreadable index. A list registered with another element
    // type than T gives null.
    template <class T> T* Deserialize(std::string_view text) const
    {
        return static_cast<T*>(DeserializeEntry(typeid(T), text));
    }

protected:
    virtual std::string SerializeEntry(std::type_index type, const void* asset, std::string_view key) const = 0;
    virtual void* DeserializeEntry(std::type_index type, std::string_view text) const = 0;
};
} // namespace Dravik::Data::Serializer
