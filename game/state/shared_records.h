// Objects saved as shared references: the first time one is written it carries "$id"; every later mention is
// {"$ref": id}. Reading maps the ids back to the objects made for them, so one object stays one object.
#pragma once

#include "game/state/json_fields.h"

#include <map>
#include <string>
#include <typeindex>
#include <utility>

namespace Dravik::State
{
class SharedRecords
{
public:
    // Writing: the id of an object already written, or empty when it is new (then `Assign` gives it one).
    std::string IdOf(const void* object) const;
    std::string Assign(const void* object);

    // Reading: records the object made for an "$id"; a duplicate id is a DataError.
    template <class T> void Define(const Json& record, T* object) { Define(record, object, typeid(T)); }
    // The object a {"$ref"} names; a DataError for an id not defined before it or defined for another type.
    template <class T> T* Lookup(const Json& reference) const { return static_cast<T*>(Lookup(reference, typeid(T))); }
    static bool IsReference(const Json& value);

private:
    void Define(const Json& record, void* object, std::type_index type);
    void* Lookup(const Json& reference, std::type_index type) const;

    std::map<const void*, std::string> _written;
    std::map<std::string, std::pair<void*, std::type_index>, std::less<>> _read;
    int _next = 1;
};
} // namespace Dravik::State
