/*
 * Advances the clock of a borrowed clip and writes its pose on each update; the clip must stay
 * alive until it finishes or is stopped.
 */
#include "engine/render/animation_player.h"

#include <algorithm>

namespace engine
{
void AnimationPlayer::Play(const AnimationClip* clip)
{
    _clip = clip;
    _time = 0.0f;
}

void AnimationPlayer::Stop() { _clip = nullptr; }

void AnimationPlayer::Update(float deltaSeconds, TransformPose& pose)
{
    if (_clip == nullptr)
    {
        return;
    }
    _time += std::max(deltaSeconds, 0.0f);
    // Sampled before the end check, so the last update still writes the closing pose.
    _clip->Sample(_time, pose);
    if (!_clip->loop && _time >= _clip->Length())
    {
        _clip = nullptr;
    }
}
} // namespace engine
