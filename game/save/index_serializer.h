// The saved-reference serializer: each key indexes one list of assets by position.
#pragma once

#include "game/save/i_serializer.h"

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Dravik::Data::Serializer
{
class IndexSerializer : public ISerializer
{
public:
    // Adds a key and a snapshot of its list (element type T). Registering a key again replaces its list.
    template <class T, class List> void Register(std::string key, const List& list)
    {
        Registry registry{typeid(T), {}};
        for (const auto& entry : list)
        {
            const T* asset = ToPointer<T>(entry);
            registry.assets.push_back(const_cast<T*>(asset));
        }
        _registries.insert_or_assign(std::move(key), std::move(registry));
    }

    bool IsRegistered(std::string_view key) const { return _registries.find(key) != _registries.end(); }

protected:
    std::string SerializeEntry(std::type_index type, const void* asset, std::string_view key) const override;
    void* DeserializeEntry(std::type_index type, std::string_view text) const override;

private:
    struct Registry
    {
        std::type_index type;
        std::vector<void*> assets;
    };

    // Lists hold raw pointers, smart pointers or references; each entry is stored as the T it is registered as.
    template <class T, class E> static const T* ToPointer(const E& entry)
    {
        if constexpr (std::is_pointer_v<E>)
        {
            return entry;
        }
        else if constexpr (requires { entry.get(); })
        {
            return entry.get();
        }
        else
        {
            return &static_cast<const T&>(entry);
        }
    }

    std::map<std::string, Registry, std::less<>> _registries;
};
} // namespace Dravik::Data::Serializer
