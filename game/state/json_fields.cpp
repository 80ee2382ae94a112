/*
 * Converts between JSON values and the plain C++ types that saved records are made of. A Read
 * overload looks its field up through Find, or through Object and Array, which add a check of the
 * kind, and leaves its output alone when the field is absent; the optional flag list is the
 * exception. A value that is found passes through a To function that checks kind and range, and a
 * mismatch ends in Fail, which throws. Nothing is kept between calls, so a record may read its
 * fields in any order.
 */
#include "game/state/json_fields.h"

#include "engine/core/errors.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Dravik::State
{
Json JsonFields::Float(float value)
{
    if (!std::isfinite(value))
    {
        return nullptr; // what the JSON writer makes of it anyway; reads back as the default
    }
    // Widening 0.1f directly gives the double 0.10000000149011612. Its shortest text, "0.1",
    // parsed as a double gives 0.1, which the JSON writer then prints just as short. The buffer is
    // far longer than such a text can be, so the error code is not tested.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, end, shortest);
    return shortest;
}

Json JsonFields::Vector3(const glm::vec3& value)
{
    Json out = Json::object();
    out["x"] = Float(value.x);
    out["y"] = Float(value.y);
    out["z"] = Float(value.z);
    return out;
}

void JsonFields::Fail(std::string_view name, std::string_view expected)
{
    throw engine::DataError("saved field '" + std::string(name) + "': expected " + std::string(expected));
}

const Json* JsonFields::Find(const Json& in, std::string_view name)
{
    if (!in.is_object())
    {
        Fail(name, "to be inside an object");
    }
    auto it = in.find(name);
    if (it == in.end() || it->is_null())
    {
        return nullptr;
    }
    // Points into `in`, so the result is usable only while that JSON lives and is not changed.
    return &*it;
}

const Json* JsonFields::Object(const Json& in, std::string_view name)
{
    const Json* value = Find(in, name);
    // The null test comes first because an absent field is no error; only a present value of
    // another kind fails.
    if (value != nullptr && !value->is_object())
    {
        Fail(name, "an object");
    }
    return value;
}

const Json* JsonFields::Array(const Json& in, std::string_view name)
{
    const Json* value = Find(in, name);
    if (value != nullptr && !value->is_array())
    {
        Fail(name, "an array");
    }
    return value;
}

namespace
{
// Accepts a number only if T can hold it. Each of the library's number kinds is fetched in its own
// type, so the range is checked before any narrowing.
template <class T> T Whole(const Json& value, std::string_view name, const char* expected)
{
    if (value.is_number_integer())
    {
        // Compared as unsigned, since a value above the signed 64-bit maximum would turn negative
        // if fetched as signed. For a 32-bit field, 3000000000 exceeds 2147483647 and fails here.
        if (value.is_number_unsigned())
        {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            {
                JsonFields::Fail(name, expected);
            }
            return static_cast<T>(u);
        }
        const auto i = value.get<std::int64_t>();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max())
        {
            JsonFields::Fail(name, expected);
        }
        return static_cast<T>(i);
    }
    // Whole numbers written as reals ("3.0") are accepted; fractions are not.
    if (value.is_number_float())
    {
        const double d = value.get<double>();
        // The upper bound is the negated minimum with a strict less-than: the 64-bit maximum has
        // no exact double and would round up to 2^63, letting 2^63 itself through to an
        // overflowing cast. For 32 bits the limit is 2147483648, so 2147483647.0 passes. NaN fails
        // the first test and infinity a range test.
        if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
            d < -static_cast<double>(std::numeric_limits<T>::min()))
        {
            return static_cast<T>(d);
        }
    }
    // Reached by fractions, reals out of range and values that are not numbers. Fail does not
    // return, so no result is needed after it.
    JsonFields::Fail(name, expected);
}
} // namespace

std::int32_t JsonFields::ToInt32(const Json& value, std::string_view name)
{
    return Whole<std::int32_t>(value, name, "a 32-bit whole number");
}

std::int64_t JsonFields::ToInt64(const Json& value, std::string_view name)
{
    return Whole<std::int64_t>(value, name, "a 64-bit whole number");
}

double JsonFields::ToDouble(const Json& value, std::string_view name)
{
    // Whole numbers count as numbers too, so a saved 5 reads as 5.0.
    if (!value.is_number())
    {
        Fail(name, "a number");
    }
    return value.get<double>();
}

float JsonFields::ToFloat(const Json& value, std::string_view name)
{
    const double d = ToDouble(value, name);
    // Tested before the cast, because converting a double beyond the range of float is undefined.
    // 1e39 is refused, while extra digits within the range are just rounded.
    if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    {
        Fail(name, "a number in single-precision range");
    }
    return static_cast<float>(d);
}

bool JsonFields::ToBool(const Json& value, std::string_view name)
{
    // Numbers are not taken as flags: a saved 0 or 1 fails.
    if (!value.is_boolean())
    {
        Fail(name, "true or false");
    }
    return value.get<bool>();
}

void JsonFields::Read(const Json& in, std::string_view name, std::int32_t& out)
{
    if (const Json* v = Find(in, name))
    {
        out = ToInt32(*v, name);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::int64_t& out)
{
    if (const Json* v = Find(in, name))
    {
        out = ToInt64(*v, name);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, float& out)
{
    if (const Json* v = Find(in, name))
    {
        out = ToFloat(*v, name);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, double& out)
{
    if (const Json* v = Find(in, name))
    {
        out = ToDouble(*v, name);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, bool& out)
{
    if (const Json* v = Find(in, name))
    {
        out = ToBool(*v, name);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::string& out)
{
    if (const Json* v = Find(in, name))
    {
        if (!v->is_string())
        {
            Fail(name, "a text");
        }
        out = v->get<std::string>();
    }
}

void JsonFields::Read(const Json& in, std::string_view name, glm::vec3& out)
{
    if (const Json* v = Object(in, name))
    {
        // Each component is optional by itself: {"x": 2} changes x and keeps the y and z already
        // in `out`.
        Read(*v, "x", out.x);
        Read(*v, "y", out.y);
        Read(*v, "z", out.z);
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::vector<std::int32_t>& out)
{
    if (const Json* v = Array(in, name))
    {
        // The saved list replaces the default instead of being appended to it. A saved empty array
        // therefore empties the list, while an absent field keeps it.
        out.clear();
        for (const Json& e : *v)
        {
            out.push_back(ToInt32(e, name));
        }
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::vector<std::int64_t>& out)
{
    if (const Json* v = Array(in, name))
    {
        out.clear();
        for (const Json& e : *v)
        {
            out.push_back(ToInt64(e, name));
        }
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::vector<float>& out)
{
    if (const Json* v = Array(in, name))
    {
        out.clear();
        for (const Json& e : *v)
        {
            out.push_back(ToFloat(e, name));
        }
    }
}

void JsonFields::Read(const Json& in, std::string_view name, std::optional<std::vector<bool>>& out)
{
    const Json* v = Array(in, name);
    if (v == nullptr)
    {
        // Here absence is a state of its own, so a missing or null field clears the output instead
        // of keeping it. An empty array still gives a list that is present, with no flags.
        out.reset();
        return;
    }
    // Filled apart from `out` and moved in at the end, so a bad element throws with `out`
    // unchanged.
    std::vector<bool> flags;
    for (const Json& e : *v)
    {
        flags.push_back(ToBool(e, name));
    }
    out = std::move(flags);
}
} // namespace Dravik::State
