/*
 * Turns JSON fields into vectors, colours and angle ranges for the Read methods of data records.
 * An absent field yields the caller's fallback or an empty list, while a field of the wrong shape
 * is reported with its path. The readers rely on Fail and FailAt not returning, since the code
 * after a check uses the value as if it had passed.
 */
#include "game/data/data_fields.h"

#include <string>

namespace Dravik::Data::Fields
{
namespace
{
glm::vec3 ToVector3(const engine::FieldReader& in, const engine::FieldReader::Json& value, const std::string& path)
{
    // The size is tested before the elements are indexed, so a short array is reported instead of
    // being read past its end.
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
    {
        in.FailAt(path, "must be [x, y, z], got " + value.dump());
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}
} // namespace

glm::vec3 Vector3(const engine::FieldReader& in, std::string_view field, glm::vec3 fallback)
{
    if (!in.Has(field))
    {
        return fallback;
    }
    return ToVector3(in, in.Raw().at(std::string(field)), in.PathOf(field));
}

std::vector<glm::vec3> Vector3List(const engine::FieldReader& in, std::string_view field)
{
    std::vector<glm::vec3> points;
    if (!in.Has(field))
    {
        return points;
    }
    const engine::FieldReader::Json& list = in.Raw().at(std::string(field));
    if (!list.is_array())
    {
        in.Fail(field, "must be a list of [x, y, z]");
    }
    for (size_t i = 0; i < list.size(); ++i)
    {
        // The index becomes part of the path, so a bad second point is reported under the field's
        // path followed by [1].
        points.push_back(ToVector3(in, list[i], in.PathOf(field) + "[" + std::to_string(i) + "]"));
    }
    return points;
}

engine::Color Color(const engine::FieldReader& in, std::string_view field, engine::Color fallback)
{
    if (!in.Has(field))
    {
        return fallback;
    }
    const engine::FieldReader::Json& value = in.Raw().at(std::string(field));
    if (value.is_string())
    {
        std::optional<engine::Color> color = engine::Color::FromHex(value.get<std::string>());
        if (!color)
        {
            in.Fail(field, "must be \"#RRGGBB\" or \"#RRGGBBAA\", got " + value.dump());
        }
        return *color;
    }
    if (value.is_array() && value.size() == 4)
    {
        std::vector<float> channels = in.Required<std::vector<float>>(field);
        return {channels[0], channels[1], channels[2], channels[3]};
    }
    in.Fail(field, "must be a colour text or [r, g, b, a], got " + value.dump());
}

std::vector<AngleRange> AngleRanges(const engine::FieldReader& in, std::string_view field)
{
    std::vector<AngleRange> ranges;
    auto pairs = in.Optional<std::vector<std::vector<float>>>(field, {});
    for (size_t i = 0; i < pairs.size(); ++i)
    {
        std::string path = in.PathOf(field) + "[" + std::to_string(i) + "]";
        if (pairs[i].size() != 2)
        {
            in.FailAt(path, "must be [min, max]");
        }
        // Equal ends pass, so [90, 90] is kept. [350, 10] fails, so a range cannot wrap past zero
        // that way.
        if (pairs[i][0] > pairs[i][1])
        {
            in.FailAt(path, "has its minimum above its maximum");
        }
        ranges.push_back({pairs[i][0], pairs[i][1]});
    }
    return ranges;
}
} // namespace Dravik::Data::Fields
