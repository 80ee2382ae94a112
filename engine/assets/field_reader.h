// One-line reads of a data record's fields. Any problem throws engine::DataError
// "<file>: field '<path>' <problem>", so a bad data file stops start-up with one message naming file and field.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/core/errors.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine
{
class AssetFactory;

// A reference read from a record, bound by the database after every file is read.
struct PendingReference
{
    std::string file;
    std::string field;
    std::string target;
    std::type_index expected;
    std::unique_ptr<AssetRefSlot> slot;
    std::function<void*(Asset&)> cast; // the target as the reference's type, or null when it is not one
};

// What the readers of one record share: where it came from and where references go.
struct FieldReadContext
{
    std::string file;
    std::string asset; // the record's asset name, for messages; may be empty
    const AssetFactory* factory = nullptr;
    std::vector<PendingReference>* references = nullptr; // null: references cannot be read here
};

class FieldReader
{
public:
    using Json = nlohmann::ordered_json;

    // For plain data files outside the asset database; such a reader cannot read asset references.
    FieldReader(const Json& object, std::string file);
    FieldReader(Json&& object, std::string file) = delete; // the reader keeps a reference to the JSON
    FieldReader(const Json& object, const FieldReadContext& context, std::string path);

    bool Has(std::string_view field) const;
    const Json& Raw() const { return _object; }
    const std::string& File() const { return _context->file; }
    // The full field path as messages show it, e.g. "[2].ingredients[0].amount".
    std::string PathOf(std::string_view field) const;

    // Supported: bool, integers (range-checked), floating point (integers accepted), std::string,
    // std::vector of those, and any type nlohmann::json can convert.
    template <class T> T Required(std::string_view field) const { return Convert<T>(Need(field), PathOf(field)); }

    // Absent or null gives the fallback; present with the wrong type is still an error.
    template <class T> T Optional(std::string_view field, T fallback) const
    {
        const Json* value = Find(field);
        return value == nullptr || value->is_null() ? std::move(fallback) : Convert<T>(*value, PathOf(field));
    }

    // A nested object, read with the same calls; its fields show as "outer.inner" in messages.
    FieldReader Object(std::string_view field) const;

    // An array of objects, each read in place by read(E&, FieldReader&). An absent optional list leaves `out` empty.
    template <class E, class Read> void List(std::string_view field, std::vector<E>& out, Read read) const
    {
        ReadList(field, out, read, true);
    }
    template <class E, class Read> void OptionalList(std::string_view field, std::vector<E>& out, Read read) const
    {
        ReadList(field, out, read, false);
    }

    // A reference by asset name (a string), bound after every file is read; a missing or wrongly typed target is
    // an error then. Copies of `out` made meanwhile are bound too.
    template <class T> void Ref(std::string_view field, AssetRef<T>& out) const
    {
        const Json& value = Need(field);
        AddReference(value, PathOf(field), out);
    }
    // Absent, null or "" leaves the reference empty.
    template <class T> void OptionalRef(std::string_view field, AssetRef<T>& out) const
    {
        const Json* value = Find(field);
        out = AssetRef<T>();
        if (value == nullptr || value->is_null() ||
            (value->is_string() && value->get_ref<const std::string&>().empty()))
        {
            return;
        }
        AddReference(*value, PathOf(field), out);
    }
    template <class T> void RefList(std::string_view field, std::vector<AssetRef<T>>& out) const
    {
        const Json& array = Need(field);
        std::string path = PathOf(field);
        if (!array.is_array())
        {
            FailAt(path, "must be a list of asset names, got " + std::string(array.type_name()));
        }
        out.clear();
        out.resize(array.size());
        for (size_t i = 0; i < array.size(); ++i)
        {
            AddReference(array[i], path + "[" + std::to_string(i) + "]", out[i]);
        }
    }

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;
    [[noreturn]] void FailAt(const std::string& path, std::string_view problem) const;

private:
    const Json* Find(std::string_view field) const;
    const Json& Need(std::string_view field) const;
    std::string ChildPath(std::string_view field) const;
    void Register(PendingReference reference) const;

    template <class T> T Convert(const Json& value, const std::string& path) const
    {
        if constexpr (std::is_same_v<T, bool>)
        {
            if (!value.is_boolean())
            {
                FailType(path, "true or false", value);
            }
            return value.get<bool>();
        }
        else if constexpr (std::is_integral_v<T>)
        {
            if (!value.is_number_integer())
            {
                FailType(path, "a whole number", value);
            }
            bool fits = value.is_number_unsigned() ? std::in_range<T>(value.get<std::uint64_t>())
                                                   : std::in_range<T>(value.get<std::int64_t>());
            if (!fits)
            {
                FailAt(path, "is out of range (" + value.dump() + ")");
            }
            return value.get<T>();
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (!value.is_number())
            {
                FailType(path, "a number", value);
            }
            return value.get<T>();
        }
        else if constexpr (std::is_same_v<T, std::string>)
        {
            if (!value.is_string())
            {
                FailType(path, "a text", value);
            }
            return value.get<std::string>();
        }
        else if constexpr (IsVector<T>::value)
        {
            if (!value.is_array())
            {
                FailType(path, "a list", value);
            }
            T items;
            items.reserve(value.size());
            for (size_t i = 0; i < value.size(); ++i)
            {
                items.push_back(Convert<typename T::value_type>(value[i], path + "[" + std::to_string(i) + "]"));
            }
            return items;
        }
        else
        {
            try
            {
                return value.get<T>();
            }
            catch (const nlohmann::json::exception& error)
            {
                FailAt(path, std::string("cannot be read: ") + error.what());
            }
        }
    }

    template <class T> void AddReference(const Json& value, const std::string& path, AssetRef<T>& out) const
    {
        if (!value.is_string() || value.get_ref<const std::string&>().empty())
        {
            FailType(path, "an asset name", value);
        }
        static_assert(std::is_base_of_v<Asset, T>, "AssetRef targets an Asset type");
        auto slot = std::make_unique<AssetRefSlot>();
        out = AssetRef<T>(value.get<std::string>(), slot.get());
        Register({File(), path, out.Name(), std::type_index(typeid(T)), std::move(slot),
                  [](Asset& target) -> void* { return dynamic_cast<T*>(&target); }});
    }

    template <class E, class Read>
    void ReadList(std::string_view field, std::vector<E>& out, Read& read, bool required) const
    {
        const Json* array = required ? &Need(field) : Find(field);
        out.clear();
        if (array == nullptr || array->is_null())
        {
            return;
        }
        std::string path = PathOf(field);
        if (!array->is_array())
        {
            FailType(path, "a list", *array);
        }
        out.resize(array->size());
        for (size_t i = 0; i < array->size(); ++i)
        {
            std::string itemPath = path + "[" + std::to_string(i) + "]";
            if (!(*array)[i].is_object())
            {
                FailType(itemPath, "an object", (*array)[i]);
            }
            FieldReader item((*array)[i], *_context, itemPath);
            read(out[i], item);
        }
    }

    template <class T> struct IsVector : std::false_type
    {
    };
    template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type
    {
    };

    [[noreturn]] void FailType(const std::string& path, std::string_view expected, const Json& value) const;

    const Json& _object;
    std::shared_ptr<const FieldReadContext> _owned;
    const FieldReadContext* _context;
    std::string _path;
};
} // namespace engine
