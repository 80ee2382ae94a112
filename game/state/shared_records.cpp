/*
 * Gives objects ids while saving and turns ids back into objects while loading, through two
 * separate maps. A writer asks IdOf first and calls Assign when the answer is empty. A reader
 * calls Define once an object exists and Lookup where a reference stands, so definitions must be
 * read before the references to them.
 */
#include "game/state/shared_records.h"

#include "engine/core/errors.h"

namespace Dravik::State
{
std::string SharedRecords::IdOf(const void* object) const
{
    auto found = _written.find(object);
    return found != _written.end() ? found->second : std::string();
}

std::string SharedRecords::Assign(const void* object)
{
    std::string id = std::to_string(_next++);
    _written[object] = id;
    return id;
}

void SharedRecords::Define(const Json& record, void* object, std::type_index type)
{
    const Json* id = JsonFields::Find(record, "$id");
    if (id == nullptr)
    {
        return;
    }
    if (!id->is_string())
    {
        JsonFields::Fail("$id", "a text");
    }
    // The emplace keeps an existing entry and reports false, which is how a repeated id is
    // noticed.
    if (!_read.emplace(id->get<std::string>(), std::make_pair(object, type)).second)
    {
        throw engine::DataError("saved field '$id': \"" + id->get<std::string>() + "\" is defined twice");
    }
}

bool SharedRecords::IsReference(const Json& value) { return value.is_object() && value.contains("$ref"); }

void* SharedRecords::Lookup(const Json& reference, std::type_index type) const
{
    const Json& id = reference.at("$ref");
    if (!id.is_string())
    {
        JsonFields::Fail("$ref", "a text");
    }
    auto found = _read.find(id.get<std::string>());
    // The type must match exactly, because the caller casts the untyped pointer; even a base class
    // of the defined type is refused.
    if (found == _read.end() || found->second.second != type)
    {
        throw engine::DataError("saved field '$ref': \"" + id.get<std::string>() + "\" names no saved object");
    }
    return found->second.first;
}
} // namespace Dravik::State
