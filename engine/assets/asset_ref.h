// A reference to another asset by name; the database binds the pointer once every file has been read.
#pragma once

#include "engine/assets/asset.h"

#include <string>
#include <type_traits>

namespace engine
{
// Read it with FieldReader::Ref into the place it will live (a member of the asset, or an element of a list the
// reader filled): the database binds that very object, so it must not be copied elsewhere before loading ends.
template <class T> class AssetRef
{
public:
    AssetRef() = default;
    explicit AssetRef(std::string name, T* asset = nullptr) : _name(std::move(name)), _asset(asset) {}

    const std::string& Name() const { return _name; }
    T* Get() const { return _asset; }
    T* operator->() const { return _asset; }
    T& operator*() const { return *_asset; }
    explicit operator bool() const { return _asset != nullptr; }
    // True when the data named no asset (an optional reference left out).
    bool Empty() const { return _name.empty(); }

    void Bind(T* asset)
    {
        // Checked here, not on the class: T may still be incomplete where a member AssetRef<T> is declared.
        static_assert(std::is_base_of_v<Asset, T>, "AssetRef targets an Asset type");
        _asset = asset;
    }

private:
    std::string _name;
    T* _asset = nullptr;
};
} // namespace engine
