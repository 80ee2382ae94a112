// How a tween interpolates and offsets each value type. Specialize TweenTraits<T> to tween a new type.
#pragma once

#include "engine/math/color.h"
#include "engine/math/quaternion.h"

#include <cmath>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine
{
// Lerp(a, b, t) with t unclamped (Back and Elastic overshoot); Add is how a relative end applies to the start;
// ToOffset/FromOffset map the value to the 3D offset that punches and shakes work in; Snap rounds to whole units.
template <class T> struct TweenTraits;

template <> struct TweenTraits<float>
{
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float a, float b) { return a + b; }
    static glm::vec3 ToOffset(float v) { return {v, 0.0f, 0.0f}; }
    static float FromOffset(const glm::vec3& v) { return v.x; }
    static float Snap(float v) { return std::round(v); }
};

template <> struct TweenTraits<glm::vec2>
{
    static glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) { return a + (b - a) * t; }
    static glm::vec2 Add(const glm::vec2& a, const glm::vec2& b) { return a + b; }
    static glm::vec3 ToOffset(const glm::vec2& v) { return {v.x, v.y, 0.0f}; }
    static glm::vec2 FromOffset(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec2 Snap(const glm::vec2& v) { return {std::round(v.x), std::round(v.y)}; }
};

template <> struct TweenTraits<glm::vec3>
{
    static glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * t; }
    static glm::vec3 Add(const glm::vec3& a, const glm::vec3& b) { return a + b; }
    static glm::vec3 ToOffset(const glm::vec3& v) { return v; }
    static glm::vec3 FromOffset(const glm::vec3& v) { return v; }
    static glm::vec3 Snap(const glm::vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }
};

template <> struct TweenTraits<glm::vec4>
{
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) { return a + (b - a) * t; }
    static glm::vec4 Add(const glm::vec4& a, const glm::vec4& b) { return a + b; }
};

template <> struct TweenTraits<Color>
{
    static Color Lerp(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(const Color& a, const Color& b) { return a + b; }
};

// Rotations take the short arc; a relative end is the start followed by the given rotation.
template <> struct TweenTraits<glm::quat>
{
    static glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, t); }
    static glm::quat Add(const glm::quat& a, const glm::quat& b) { return glm::normalize(a * b); }
};
} // namespace engine
