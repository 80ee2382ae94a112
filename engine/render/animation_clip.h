// Transform keyframe animation: keys of position, rotation and scale over time, sampled with linear and spherical
// interpolation; a track without keys leaves that part of the pose alone.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine
{
template <class T> struct Keyframe
{
    float time = 0.0f;
    T value{};
};

struct TransformPose
{
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

class AnimationClip
{
public:
    std::string name;
    bool loop = false;
    // Keys sorted by time (AddKey keeps them so).
    std::vector<Keyframe<glm::vec3>> positionKeys;
    std::vector<Keyframe<glm::quat>> rotationKeys;
    std::vector<Keyframe<glm::vec3>> scaleKeys;

    void AddPositionKey(float time, const glm::vec3& value);
    void AddRotationKey(float time, const glm::quat& value);
    void AddScaleKey(float time, const glm::vec3& value);

    // The time of the last key of any track.
    float Length() const;
    // The pose at `time`: wrapped into the clip when looping, else held at the ends.
    void Sample(float time, TransformPose& pose) const;
};
} // namespace engine
