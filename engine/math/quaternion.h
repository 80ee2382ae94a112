// Rotation helpers on glm::quat.
//
// Conventions: right-handed, +Y up, a node's forward is -Z (as a GL camera looks). Angles are in degrees.
// Euler angles are (pitch about X, yaw about Y, roll about Z), applied to a vector roll first, then pitch, then
// yaw: q = Ry(yaw) * Rx(pitch) * Rz(roll). Extracted angles have pitch in [-90, 90] and yaw, roll in [-180, 180].
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine
{
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 kForward{0.0f, 0.0f, -1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};

// The rotation that turns -Z onto forward with +Y as near to up as possible. A zero forward gives the identity;
// a forward parallel to up keeps a stable roll instead of producing NaN.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

// Shortest-arc spherical interpolation; Slerp clamps t to [0, 1].
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);

glm::quat FromEulerDegrees(const glm::vec3& pitchYawRoll);
glm::vec3 ToEulerDegrees(const glm::quat& rotation);

// Angle in degrees of the rotation from a to b, in [0, 180].
float AngleDegrees(const glm::quat& a, const glm::quat& b);
} // namespace engine
