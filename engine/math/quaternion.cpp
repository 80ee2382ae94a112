#include "engine/math/quaternion.h"

#include "engine/math/math_functions.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

namespace engine
{
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up)
{
    float length = glm::length(forward);
    if (!(length > 1e-12f))
    {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    glm::vec3 back = -forward / length;
    glm::vec3 right = glm::cross(up, back);
    if (glm::length(right) < 1e-6f)
    {
        // Looking straight along up: any roll is right; pick the one a small tilt toward -Z would give.
        glm::vec3 fallback = std::abs(back.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
        right = glm::cross(fallback, back);
    }
    right = glm::normalize(right);
    glm::vec3 trueUp = glm::cross(back, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, back)));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t)
{
    // glm::slerp takes the short way (negates b when the dot is negative) and falls back to lerp when close.
    return glm::normalize(glm::slerp(a, b, t));
}

glm::quat FromEulerDegrees(const glm::vec3& pitchYawRoll)
{
    glm::vec3 r = glm::radians(pitchYawRoll);
    glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat roll = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    return glm::normalize(yaw * pitch * roll);
}

glm::vec3 ToEulerDegrees(const glm::quat& rotation)
{
    // m[column][row] of Ry * Rx * Rz; row 1, column 2 is -sin(pitch).
    glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw;
    float roll;
    if (std::abs(sinPitch) < 0.99999f)
    {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Gimbal lock: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return glm::degrees(glm::vec3(pitch, yaw, roll));
}

float AngleDegrees(const glm::quat& a, const glm::quat& b)
{
    float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}
} // namespace engine
