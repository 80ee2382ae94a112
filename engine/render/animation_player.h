// Plays one AnimationClip at a time: Play, Stop, and a clock advanced each frame.
#pragma once

#include "engine/render/animation_clip.h"

namespace engine
{
class AnimationPlayer
{
public:
    // Restarts from the clip's beginning. The clip must outlive its playback.
    void Play(const AnimationClip* clip);
    // Leaves the pose where it is.
    void Stop();
    // Advances and writes the pose; a clip that does not loop stops by itself at its end, on its last pose.
    void Update(float deltaSeconds, TransformPose& pose);

    bool IsPlaying() const { return _clip != nullptr; }
    const AnimationClip* Clip() const { return _clip; }
    float Time() const { return _time; }

private:
    const AnimationClip* _clip = nullptr;
    float _time = 0.0f;
};
} // namespace engine
