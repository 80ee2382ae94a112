// The state's way to its saved-reference serializer: the ISerializer registered in the service registry. Without
// one, references are written empty and read as nothing (records made before the session set it up).
#pragma once

#include "game/save/i_serializer.h"

#include <string>
#include <string_view>

namespace Dravik::State
{
class SavedReference
{
public:
    static Data::Serializer::ISerializer* Serializer();

    template <class T> static std::string Write(const T* asset, std::string_view key)
    {
        Data::Serializer::ISerializer* serializer = Serializer();
        return serializer != nullptr ? serializer->Serialize(asset, key) : std::string();
    }

    template <class T> static T* Resolve(std::string_view text)
    {
        Data::Serializer::ISerializer* serializer = Serializer();
        return serializer != nullptr ? serializer->Deserialize<T>(text) : nullptr;
    }
};
} // namespace Dravik::State
