// Reads of the field shapes that designer records share: positions, colours and angle ranges.
#pragma once

#include "engine/assets/field_reader.h"
#include "engine/math/color.h"

#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace Dravik::Data
{
// A (min, max) pair of angles in degrees.
struct AngleRange
{
    float min = 0.0f;
    float max = 0.0f;
};

namespace Fields
{
// [x, y, z]; absent gives the fallback.
glm::vec3 Vector3(const engine::FieldReader& in, std::string_view field, glm::vec3 fallback = {});
std::vector<glm::vec3> Vector3List(const engine::FieldReader& in, std::string_view field);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1; absent gives the fallback.
engine::Color Color(const engine::FieldReader& in, std::string_view field,
                    engine::Color fallback = engine::Color::White);
// [[min, max], ...]; absent gives an empty list. A pair whose min exceeds its max is an error.
std::vector<AngleRange> AngleRanges(const engine::FieldReader& in, std::string_view field);
} // namespace Fields
} // namespace Dravik::Data
