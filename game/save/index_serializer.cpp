/*
 * Turns an asset pointer into its key and 1-based position in the list registered under that key,
 * and back again. The lists hold void pointers, so both directions compare the registered element
 * type with the requested one before an entry is used. Reordering a registered list changes what
 * already saved texts refer to.
 */
#include "game/save/index_serializer.h"

#include "engine/core/errors.h"

#include <charconv>

namespace Dravik::Data::Serializer
{
std::string IndexSerializer::SerializeEntry(std::type_index type, const void* asset, std::string_view key) const
{
    auto found = _registries.find(key);
    if (found == _registries.end())
    {
        throw engine::MissingKeyError("Couldn't serialize key: " + std::string(key) +
                                      ", register the collection first!");
    }
    std::size_t n = 0;
    // A null asset or another element type leaves n at 0, which reads back as null.
    if (asset != nullptr && found->second.type == type)
    {
        const std::vector<void*>& assets = found->second.assets;
        for (std::size_t i = 0; i < assets.size(); ++i)
        {
            if (assets[i] == asset)
            {
                n = i + 1;
                break;
            }
        }
    }
    return std::string(key) + "#" + std::to_string(n);
}

void* IndexSerializer::DeserializeEntry(std::type_index type, std::string_view text) const
{
    if (text.empty())
    {
        return nullptr;
    }
    const std::size_t hash = text.find('#');
    // Without a "#" the whole text is taken as the key, so an unregistered key is reported before
    // an unreadable index.
    auto found = _registries.find(text.substr(0, hash));
    if (found == _registries.end())
    {
        throw engine::DataError("Couldn't deserialize: " + std::string(text) + ", register the collection first!");
    }
    // A decimal integer and nothing else after the "#"; a sign is allowed so that "KEY#-1" reads as outside.
    long long number = 0;
    bool readable = hash != std::string_view::npos;
    if (readable)
    {
        std::string_view digits = text.substr(hash + 1);
        if (!digits.empty() && digits.front() == '+')
        {
            digits.remove_prefix(1);
        }
        const char* end = digits.data() + digits.size();
        auto [next, error] = std::from_chars(digits.data(), end, number);
        // Requiring next to reach the end rejects texts such as "KEY#3x".
        readable = !digits.empty() && error == std::errc() && next == end;
    }
    if (!readable)
    {
        throw engine::DataError("Couldn't deserialize: " + std::string(text) + ", did the collection change?");
    }
    const Registry& registry = found->second;
    // With three assets, 1 to 3 pass and become indices 0 to 2, while 0 and 4 give null.
    if (registry.type != type || number < 1 || static_cast<unsigned long long>(number) > registry.assets.size())
    {
        return nullptr;
    }
    return registry.assets[static_cast<std::size_t>(number - 1)];
}
} // namespace Dravik::Data::Serializer
