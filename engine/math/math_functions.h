// Scalar and vector helpers glm does not offer in the shape game code wants: clamped lerp, inverse lerp,
// approximate comparison, move-towards and the critically damped smooth-damp.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <limits>

namespace engine
{
float Clamp(float value, float min, float max);
float Clamp01(float value);

// t is clamped to [0, 1]; LerpUnclamped extrapolates.
float Lerp(float a, float b, float t);
float LerpUnclamped(float a, float b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);

// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// |a - b| <= max(relative * max(|a|, |b|), absolute). Equal infinities compare equal; NaN never does.
inline constexpr float kApproxRelative = 1e-6f;
inline constexpr float kApproxAbsolute = 1e-6f;
bool Approximately(float a, float b, float relative = kApproxRelative, float absolute = kApproxAbsolute);
bool Approximately(double a, double b, double relative = kApproxRelative, double absolute = kApproxAbsolute);
// Component-wise.
bool Approximately(const glm::vec2& a, const glm::vec2& b, float relative = kApproxRelative,
                   float absolute = kApproxAbsolute);
bool Approximately(const glm::vec3& a, const glm::vec3& b, float relative = kApproxRelative,
                   float absolute = kApproxAbsolute);

// Steps current toward target by at most maxDelta (a negative maxDelta moves away); never overshoots.
float MoveTowards(float current, float target, float maxDelta);
glm::vec2 MoveTowards(const glm::vec2& current, const glm::vec2& target, float maxDistanceDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistanceDelta);

// Critically damped spring toward target that reaches it in roughly smoothTime seconds, never overshoots and
// keeps its state in velocity between calls. maxSpeed caps the speed (infinity: no cap). A deltaTime <= 0
// leaves current and velocity as they are.
inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
glm::vec2 SmoothDamp(const glm::vec2& current, const glm::vec2& target, glm::vec2& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float maxSpeed, float deltaTime);
} // namespace engine
