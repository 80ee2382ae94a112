/*
 * Looks up fields of one JSON object and turns problems into DataErrors that carry the file and
 * the full field path. Lookups go through Find, Need adds the error for an absent field, and the
 * failure helpers end in FailAt. Nested readers share their parent's context, so references found
 * at any depth go to the same list.
 */
#include "engine/assets/field_reader.h"

namespace engine
{
namespace
{
void RequireObject(const FieldReader::Json& object, const FieldReadContext& context, const std::string& path)
{
    if (!object.is_object())
    {
        std::string where = path.empty() ? "the record" : "field '" + path + "'";
        throw DataError(context.file + ": " + where + " must be an object, got " + object.type_name());
    }
}
} // namespace

// The reader owns the context it makes here, and _context points into it. Its null reference list
// is what makes Register throw.
FieldReader::FieldReader(const Json& object, std::string file)
    : _object(object),
      _owned(std::make_shared<FieldReadContext>(FieldReadContext{std::move(file), {}, nullptr, nullptr})),
      _context(_owned.get())
{
    RequireObject(_object, *_context, _path);
}

// The context is only borrowed, so the caller must keep it alive as long as this reader.
FieldReader::FieldReader(const Json& object, const FieldReadContext& context, std::string path)
    : _object(object), _context(&context), _path(std::move(path))
{
    RequireObject(_object, *_context, _path);
}

const FieldReader::Json* FieldReader::Find(std::string_view field) const
{
    // A field holding JSON null is found and gives a non-null pointer; only an absent field gives
    // nullptr.
    auto it = _object.find(field);
    return it == _object.end() ? nullptr : &*it;
}

const FieldReader::Json& FieldReader::Need(std::string_view field) const
{
    const Json* value = Find(field);
    if (value == nullptr)
    {
        Fail(field, "is missing");
    }
    return *value;
}

bool FieldReader::Has(std::string_view field) const { return Find(field) != nullptr; }

std::string FieldReader::PathOf(std::string_view field) const
{
    if (_path.empty())
    {
        return std::string(field);
    }
    // Path "[2]" and field "amount" give "[2].amount".
    return _path + "." + std::string(field);
}

FieldReader FieldReader::Object(std::string_view field) const
{
    const Json& value = Need(field);
    if (!value.is_object())
    {
        FailType(PathOf(field), "an object", value);
    }
    FieldReader child(value, *_context, PathOf(field));
    // The constructor above only borrows the context. Sharing ownership lets the child outlive
    // this reader, though the JSON itself must still exist.
    child._owned = _owned;
    return child;
}

void FieldReader::Register(PendingReference reference) const
{
    if (_context->references == nullptr)
    {
        throw InvalidOperationError(_context->file + ": field '" + reference.field +
                                    "': asset references can only be read while the asset database loads");
    }
    _context->references->push_back(std::move(reference));
}

void FieldReader::Fail(std::string_view field, std::string_view problem) const { FailAt(PathOf(field), problem); }

void FieldReader::FailAt(const std::string& path, std::string_view problem) const
{
    std::string message = _context->file + ": field '" + path + "' " + std::string(problem);
    if (!_context->asset.empty())
    {
        message += " (asset '" + _context->asset + "')";
    }
    throw DataError(message);
}

void FieldReader::FailType(const std::string& path, std::string_view expected, const Json& value) const
{
    std::string got;
    if (value.is_structured())
    {
        got = value.is_array() ? "a list" : "an object";
    }
    else
    {
        // With the replace handler, invalid UTF-8 in the value cannot make dump throw and hide the
        // real error.
        got = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (got.size() > 60)
        {
            // 57 bytes plus three dots keep the excerpt at 60.
            got = got.substr(0, 57) + "...";
        }
    }
    FailAt(path, "must be " + std::string(expected) + ", got " + got);
}
} // namespace engine
