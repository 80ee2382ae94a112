// A reference to another asset by name; the database binds the pointer once every file has been read.
#pragma once

#include "engine/assets/asset.h"

#include <string>

namespace engine
{
// Where the database stores the bound target of one reference read from data. It lives as long as the database,
// so every copy of the AssetRef sees the binding, wherever the copy was made.
struct AssetRefSlot
{
    void* target = nullptr; // the T* of the AssetRef<T> that was read
};

template <class T> class AssetRef
{
public:
    AssetRef() = default;
    // A reference made in code (tests, defaults), bound at once.
    explicit AssetRef(std::string name, T* asset = nullptr) : _name(std::move(name)), _direct(asset) {}
    // A reference read from data: bound when the database binds the slot.
    AssetRef(std::string name, const AssetRefSlot* slot) : _name(std::move(name)), _slot(slot) {}

    const std::string& Name() const { return _name; }
    T* Get() const { return _slot != nullptr ? static_cast<T*>(_slot->target) : _direct; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the data named no asset (an optional reference left out).
    bool Empty() const { return _name.empty(); }

private:
    std::string _name;
    const AssetRefSlot* _slot = nullptr;
    T* _direct = nullptr;
};
} // namespace engine
