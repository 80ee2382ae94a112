// 2D affine helpers for UI transforms (glm::mat3, column-major, translation in the third column).
#pragma once

#include "engine/render/render_types.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace engine::ui_math
{
glm::mat3 Translate(glm::vec2 offset);
glm::mat3 Rotate(float degrees);
glm::mat3 Scale(glm::vec2 scale);
glm::vec2 Apply(const glm::mat3& m, glm::vec2 point);
// Bounds of the four transformed corners of `rect`.
Rect Bounds(const glm::mat3& m, const Rect& rect);
Rect Intersect(const Rect& a, const Rect& b);
} // namespace engine::ui_math
