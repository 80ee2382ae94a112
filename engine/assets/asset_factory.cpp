/*
 * Keeps two maps side by side: data tags to creator functions, and C++ types to a tag used in
 * messages. RegisterCreator fills both; Create looks up only the first and NameOf only the second.
 */
#include "engine/assets/asset_factory.h"

#include "engine/core/errors.h"

#include <cstdlib>
#include <cxxabi.h>

namespace engine
{
void AssetFactory::RegisterCreator(std::string tag, std::type_index type, Creator creator)
{
    if (tag.empty())
    {
        throw InvalidArgumentError("an asset type needs a non-empty tag");
    }
    if (_creators.count(tag) != 0)
    {
        throw InvalidArgumentError("asset type '" + tag + "' is already registered");
    }
    // A type registered under a second tag keeps its first one here, as emplace ignores an
    // existing key. The tag is copied because the next line moves it.
    _tags.emplace(type, tag);
    _creators.emplace(std::move(tag), std::move(creator));
}

bool AssetFactory::Has(std::string_view tag) const { return _creators.find(tag) != _creators.end(); }

std::unique_ptr<Asset> AssetFactory::Create(std::string_view tag, const FieldReader& fields) const
{
    auto it = _creators.find(tag);
    if (it == _creators.end())
    {
        throw MissingKeyError("unknown asset type '" + std::string(tag) + "'");
    }
    return it->second(fields);
}

std::string AssetFactory::NameOf(std::type_index type) const
{
    auto it = _tags.find(type);
    if (it != _tags.end())
    {
        return it->second;
    }
    int status = 0;
    // The demangler allocates its result with malloc, hence the free below, which also accepts the
    // null of a failed call.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}
} // namespace engine
