// Designer data: every asset family's records, read once at start-up from the assets folder and kept for the
// process lifetime (addresses never change, so references between assets are plain pointers).
#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_factory.h"
#include "engine/core/errors.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class AssetDatabase
{
public:
    // Root: $OREBIT_ASSETS_DIR when set, else the repository's data/ folder.
    AssetDatabase();

    static std::filesystem::path DefaultRoot();
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return _root; }

    AssetFactory& Factory() { return _factory; }
    const AssetFactory& Factory() const { return _factory; }

    // A family is "<root>/<family>.json" (an array of records, or one record) and/or "<root>/<family>/*.json"
    // (one record or an array per file, read in file-name order). Records without "type" get defaultType; a
    // record alone in its file may leave out "name", which then is the file's stem.
    void AddFamily(std::string family, std::string defaultType = {});

    // Reads every family, then binds the references. Throws DataError naming the file and the field on the
    // first problem, leaving the database empty. Loads once: a second call throws InvalidOperationError.
    void Load();
    bool Loaded() const { return _loaded; }

    template <class T = Asset> T* Find(std::string_view name) const
    {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : dynamic_cast<T*>(it->second);
    }
    // Throws MissingKeyError when there is no such asset or it is not a T.
    template <class T = Asset> T& Get(std::string_view name) const
    {
        Asset& asset = GetAsset(name);
        T* typed = dynamic_cast<T*>(&asset);
        if (typed == nullptr)
        {
            throw MissingKeyError("asset '" + std::string(name) + "' is a " + asset.Type() + ", not a " +
                                  _factory.NameOf(typeid(T)));
        }
        return *typed;
    }
    // Every asset that is a T (subclasses included), in load order.
    template <class T> std::vector<T*> All() const
    {
        std::vector<T*> found;
        for (const std::unique_ptr<Asset>& asset : _assets)
        {
            if (T* typed = dynamic_cast<T*>(asset.get()))
            {
                found.push_back(typed);
            }
        }
        return found;
    }
    size_t Count() const { return _assets.size(); }

private:
    struct Family
    {
        std::string name;
        std::string defaultType;
    };
    struct Staging;

    Asset& GetAsset(std::string_view name) const;
    void ReadFamily(const Family& family, Staging& staging) const;
    void ReadFile(const std::filesystem::path& file, const Family& family, Staging& staging) const;
    void ReadRecord(const FieldReader::Json& record, const std::string& file, std::string path,
                    std::string fallbackName, const Family& family, Staging& staging) const;

    std::filesystem::path _root;
    AssetFactory _factory;
    std::vector<Family> _families;
    std::vector<std::unique_ptr<Asset>> _assets;
    std::vector<std::unique_ptr<AssetRefSlot>> _slots; // the bindings of every reference read from data
    std::map<std::string, Asset*, std::less<>> _byName;
    bool _loaded = false;
};
} // namespace engine
