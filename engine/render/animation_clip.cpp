/*
 * Keeps keyframe tracks sorted on insertion and samples them into a pose. Sampling wraps the time
 * once for the whole clip, then blends the two neighbouring keys in each track. Both Length, which
 * reads only the last keys, and the binary search rely on the sort order, so keys written straight
 * into the vectors must keep it.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
template <class T> void Insert(std::vector<Keyframe<T>>& keys, float time, const T& value)
{
    // A key goes after those with the same time, so two keys at one time inside a track make a
    // jump, and sampling at that time takes the later one.
    auto at =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
    keys.insert(at, {time, value});
}

glm::vec3 Blend(const glm::vec3& a, const glm::vec3& b, float t) { return glm::mix(a, b, t); }
glm::quat Blend(const glm::quat& a, const glm::quat& b, float t) { return glm::slerp(a, b, t); }

template <class T> bool SampleTrack(const std::vector<Keyframe<T>>& keys, float time, T& out)
{
    if (keys.empty())
    {
        return false;
    }
    if (time <= keys.front().time)
    {
        out = keys.front().value;
        return true;
    }
    if (time >= keys.back().time)
    {
        out = keys.back().value;
        return true;
    }
    // For a time strictly inside the track, next is the first key after it and previous the last
    // at or before it. Keys at 1 and 3 sampled at 1.5 give t = 0.25.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& key) { return t < key.time; });
    auto previous = next - 1;
    float span = next->time - previous->time;
    float t = span > 0.0f ? (time - previous->time) / span : 1.0f;
    out = Blend(previous->value, next->value, t);
    return true;
}
} // namespace

void AnimationClip::AddPositionKey(float time, const glm::vec3& value) { Insert(positionKeys, time, value); }
void AnimationClip::AddRotationKey(float time, const glm::quat& value) { Insert(rotationKeys, time, value); }
void AnimationClip::AddScaleKey(float time, const glm::vec3& value) { Insert(scaleKeys, time, value); }

float AnimationClip::Length() const
{
    float length = 0.0f;
    if (!positionKeys.empty())
    {
        length = std::max(length, positionKeys.back().time);
    }
    if (!rotationKeys.empty())
    {
        length = std::max(length, rotationKeys.back().time);
    }
    if (!scaleKeys.empty())
    {
        length = std::max(length, scaleKeys.back().time);
    }
    return length;
}

void AnimationClip::Sample(float time, TransformPose& pose) const
{
    float length = Length();
    if (loop && length > 0.0f)
    {
        // fmod keeps the sign, hence the correction: with length 2, time 5 becomes 1 and -0.5
        // becomes 1.5. Exactly 2 becomes 0, the start.
        time = std::fmod(time, length);
        if (time < 0.0f)
        {
            time += length;
        }
    }
    SampleTrack(positionKeys, time, pose.position);
    SampleTrack(rotationKeys, time, pose.rotation);
    SampleTrack(scaleKeys, time, pose.scale);
}
} // namespace engine
