/*
 * Loads JSON records into owned assets and binds the references between them in two passes. Load
 * checks the families and then hands one staging object down through the family, file and record
 * readers, which create the assets but leave references as names. Once every record is known, the
 * names are resolved to pointers and the staged content is moved into the database. A data error
 * before that point discards the staging and leaves the database empty. Families and asset types
 * therefore have to be registered before Load, and the root can be changed only until then.
 */
#include "engine/assets/asset_database.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine
{
// Collects the results of one load. The map points at assets owned by the vector; each asset is a
// separate heap object, so the pointers stay valid while the vector grows and when it is moved.
// The file is kept so that a repeated name can report where it was first used.
struct AssetDatabase::Staging
{
    std::vector<std::unique_ptr<Asset>> assets;
    std::map<std::string, std::pair<Asset*, std::string>, std::less<>> byName; // name -> asset, file
    std::vector<PendingReference> references;
};

AssetDatabase::AssetDatabase() : _root(DefaultRoot()) {}

std::filesystem::path AssetDatabase::DefaultRoot()
{
    const char* overridden = std::getenv("OREBIT_ASSETS_DIR");
    // A variable that is set but empty counts as not set.
    if (overridden != nullptr && *overridden != '\0')
    {
        return overridden;
    }
    return std::filesystem::path(OREBIT_SOURCE_DIR) / "data";
}

void AssetDatabase::SetRoot(std::filesystem::path root)
{
    if (_loaded)
    {
        throw InvalidOperationError("the asset folder cannot change after the assets are loaded");
    }
    _root = std::move(root);
}

void AssetDatabase::AddFamily(std::string family, std::string defaultType)
{
    if (family.empty())
    {
        throw InvalidArgumentError("an asset family needs a name");
    }
    if (std::any_of(_families.begin(), _families.end(), [&](const Family& f) { return f.name == family; }))
    {
        throw InvalidArgumentError("asset family '" + family + "' is already added");
    }
    _families.push_back({std::move(family), std::move(defaultType)});
}

void AssetDatabase::Load()
{
    if (_loaded)
    {
        throw InvalidOperationError("the assets are already loaded");
    }
    std::error_code ec;
    // The overload with an error code returns false instead of throwing, so an unreachable folder
    // also ends in the message below.
    if (!std::filesystem::is_directory(_root, ec))
    {
        throw DataError("asset folder '" + _root.string() +
                        "' does not exist or is not a folder (set OREBIT_ASSETS_DIR to the game's data folder)");
    }
    // Default types are checked before any file is read. A missing one is a setup error in the
    // program, so it is reported even if every record names its own type.
    for (const Family& family : _families)
    {
        if (!family.defaultType.empty() && !_factory.Has(family.defaultType))
        {
            throw InvalidOperationError("asset family '" + family.name + "' defaults to unregistered type '" +
                                        family.defaultType + "'");
        }
    }

    Staging staging;
    for (const Family& family : _families)
    {
        ReadFamily(family, staging);
    }
    // Binding waits until all families are read, so a record may name one from a later file or
    // another family, and two records may name each other.
    for (PendingReference& reference : staging.references)
    {
        auto it = staging.byName.find(reference.target);
        if (it == staging.byName.end())
        {
            throw DataError(reference.file + ": field '" + reference.field + "' names asset '" + reference.target +
                            "', which does not exist");
        }
        Asset& target = *it->second.first;
        // The cast gives null when the asset exists but has the wrong type, which is told apart
        // from a missing name above.
        reference.slot->target = reference.cast(target);
        if (reference.slot->target == nullptr)
        {
            throw DataError(reference.file + ": field '" + reference.field + "' names asset '" + reference.target +
                            "' of type " + target.Type() + ", which is not a " + _factory.NameOf(reference.expected));
        }
    }

    // All data checks are done by now. Moving the owning pointers does not move the assets or the
    // slots, so addresses taken during the load stay valid.
    _assets = std::move(staging.assets);
    for (PendingReference& reference : staging.references)
    {
        _slots.push_back(std::move(reference.slot));
    }
    for (auto& [name, entry] : staging.byName)
    {
        _byName.emplace(name, entry.first);
    }
    _loaded = true;
}

Asset& AssetDatabase::GetAsset(std::string_view name) const
{
    auto it = _byName.find(name);
    if (it == _byName.end())
    {
        throw MissingKeyError("no asset named '" + std::string(name) + "'");
    }
    return *it->second;
}

// The single file is read before the folder, and both may exist. A family with neither is an
// error, but an empty folder is accepted and adds no records.
void AssetDatabase::ReadFamily(const Family& family, Staging& staging) const
{
    std::filesystem::path single = _root / (family.name + ".json");
    std::filesystem::path folder = _root / family.name;
    std::error_code ec;
    bool hasFile = std::filesystem::is_regular_file(single, ec);
    bool hasFolder = std::filesystem::is_directory(folder, ec);
    if (!hasFile && !hasFolder)
    {
        throw DataError(single.string() + ": missing (asset family '" + family.name +
                        "' needs this file or the folder '" + folder.string() + "')");
    }
    if (hasFile)
    {
        ReadFile(single, family, staging);
    }
    if (hasFolder)
    {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
        {
            // Only files directly in the folder count, and the extension is compared exactly, so
            // one ending in .JSON is passed over.
            if (entry.is_regular_file() && entry.path().extension() == ".json")
            {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no defined order. Sorting makes the load order, and with it the
        // order of All, the same on every machine.
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files)
        {
            ReadFile(file, family, staging);
        }
    }
}

void AssetDatabase::ReadFile(const std::filesystem::path& path, const Family& family, Staging& staging) const
{
    std::string file = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw DataError(file + ": cannot be read");
    }
    std::ostringstream text;
    text << in.rdbuf();
    FieldReader::Json content;
    try
    {
        content = FieldReader::Json::parse(text.str());
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw DataError(file + ": not valid JSON: " + error.what());
    }
    if (content.is_array())
    {
        for (size_t i = 0; i < content.size(); ++i)
        {
            // The index becomes the record's path, such as [3] for the fourth one. The empty
            // fallback makes a name mandatory, since records in a list cannot share the file's
            // stem.
            ReadRecord(content[i], file, "[" + std::to_string(i) + "]", {}, family, staging);
        }
    }
    else if (content.is_object())
    {
        // A lone record can take its name from the file: iron.json gives iron.
        ReadRecord(content, file, {}, path.stem().string(), family, staging);
    }
    else
    {
        throw DataError(file + ": must hold a record or a list of records, got " + content.type_name());
    }
}

// Checks name, type and uniqueness before the factory runs, so a faulty record is refused before
// an asset is created for it.
void AssetDatabase::ReadRecord(const FieldReader::Json& record, const std::string& file, std::string path,
                               std::string fallbackName, const Family& family, Staging& staging) const
{
    FieldReadContext context{file, {}, &_factory, &staging.references};
    FieldReader fields(record, context, path);
    std::string name = fallbackName.empty() ? fields.Required<std::string>("name")
                                            : fields.Optional<std::string>("name", fallbackName);
    if (name.empty())
    {
        fields.Fail("name", "must not be empty");
    }
    context.asset = name;
    std::string type = family.defaultType.empty() ? fields.Required<std::string>("type")
                                                  : fields.Optional<std::string>("type", family.defaultType);
    if (!_factory.Has(type))
    {
        fields.Fail("type", "names unknown type '" + type + "'");
    }
    // The map covers the whole load and not one family, so the same name in two families is
    // refused too.
    auto existing = staging.byName.find(name);
    if (existing != staging.byName.end())
    {
        fields.Fail("name", "repeats the asset name '" + name + "', already used in " + existing->second.second);
    }

    std::unique_ptr<Asset> asset;
    try
    {
        asset = _factory.Create(type, fields);
    }
    catch (const nlohmann::json::exception& error)
    {
        // A reader that walked the raw JSON itself; still one message naming the file.
        throw DataError(file + ": record '" + name + "' cannot be read: " + error.what());
    }
    // Name and type are filled in only after creation, so code run by the factory still sees both
    // empty on the new asset.
    asset->_name = name;
    asset->_type = type;
    // The raw pointer has to be taken before the next line moves the ownership away and leaves the
    // local pointer null.
    staging.byName.emplace(name, std::make_pair(asset.get(), file));
    staging.assets.push_back(std::move(asset));
}
} // namespace engine
