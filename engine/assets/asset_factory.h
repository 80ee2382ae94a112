// The registry of asset types: a "type" tag maps to the C++ class to create and the function that reads its fields.
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/field_reader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace engine
{
class AssetFactory
{
public:
    using Creator = std::function<std::unique_ptr<Asset>(const FieldReader&)>;

    // read(T&, const FieldReader&) fills a default-constructed T from its record.
    template <class T, class Read> void Register(std::string tag, Read read)
    {
        static_assert(std::is_base_of_v<Asset, T>, "registered types derive from engine::Asset");
        RegisterCreator(std::move(tag), std::type_index(typeid(T)),
                        [read = std::move(read)](const FieldReader& fields) -> std::unique_ptr<Asset>
                        {
                            auto asset = std::make_unique<T>();
                            read(*asset, fields);
                            return asset;
                        });
    }

    // For a type with a member `void Read(const FieldReader&)`.
    template <class T> void Register(std::string tag)
    {
        Register<T>(std::move(tag), [](T& asset, const FieldReader& fields) { asset.Read(fields); });
    }

    // Throws InvalidArgumentError for an empty or already registered tag.
    void RegisterCreator(std::string tag, std::type_index type, Creator creator);

    bool Has(std::string_view tag) const;
    // Throws MissingKeyError for an unknown tag.
    std::unique_ptr<Asset> Create(std::string_view tag, const FieldReader& fields) const;
    // The tag a C++ type was registered under (the first one), else its C++ name; for messages.
    std::string NameOf(std::type_index type) const;

private:
    std::map<std::string, Creator, std::less<>> _creators;
    std::map<std::type_index, std::string> _tags;
};
} // namespace engine
