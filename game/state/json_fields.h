// Typed reads and compact writes of saved fields. A missing or null field keeps the record's default (older saves
// lack newer fields); a field of the wrong type or out of its type's range is a DataError, so a damaged save
// falls back to a backup instead of loading half-wrong numbers.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Dravik::State
{
using Json = nlohmann::ordered_json;

class JsonFields
{
public:
    // A float written with the fewest digits that read back as the same float ("0.1", not "0.10000000149").
    static Json Float(float value);
    static Json Vector3(const glm::vec3& value);
    template <class T> static Json List(const std::vector<T>& values)
    {
        Json out = Json::array();
        for (const T& v : values)
        {
            if constexpr (std::is_same_v<T, float>)
            {
                out.push_back(Float(v));
            }
            else
            {
                out.push_back(v);
            }
        }
        return out;
    }

    // The field's value, or null when it is missing or null. Throws when `in` is not an object.
    static const Json* Find(const Json& in, std::string_view name);
    // An object field; null when missing or null, DataError for any other kind.
    static const Json* Object(const Json& in, std::string_view name);
    // An array field; null when missing or null, DataError for any other kind.
    static const Json* Array(const Json& in, std::string_view name);

    static void Read(const Json& in, std::string_view name, std::int32_t& out);
    static void Read(const Json& in, std::string_view name, std::int64_t& out);
    static void Read(const Json& in, std::string_view name, float& out);
    static void Read(const Json& in, std::string_view name, double& out);
    static void Read(const Json& in, std::string_view name, bool& out);
    static void Read(const Json& in, std::string_view name, std::string& out);
    static void Read(const Json& in, std::string_view name, glm::vec3& out);
    static void Read(const Json& in, std::string_view name, std::vector<std::int32_t>& out);
    static void Read(const Json& in, std::string_view name, std::vector<std::int64_t>& out);
    static void Read(const Json& in, std::string_view name, std::vector<float>& out);
    static void Read(const Json& in, std::string_view name, std::optional<std::vector<bool>>& out);

    static std::int32_t ToInt32(const Json& value, std::string_view name);
    static std::int64_t ToInt64(const Json& value, std::string_view name);
    static float ToFloat(const Json& value, std::string_view name);
    static double ToDouble(const Json& value, std::string_view name);
    static bool ToBool(const Json& value, std::string_view name);
    [[noreturn]] static void Fail(std::string_view name, std::string_view expected);
};
} // namespace Dravik::State
