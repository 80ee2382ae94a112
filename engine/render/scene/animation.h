// Transform keyframe clips on a node: Play(name) drives the node's local position, rotation and scale each
// Update until the clip ends (or, looping, until Stop).
#pragma once

#include "engine/core/component.h"
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animation : public Clonable<Animation>
{
public:
    // Replaces a clip of the same name.
    void AddClip(AnimationClip clip);
    const AnimationClip* FindClip(std::string_view name) const;
    // Starts the clip from its beginning; false with an error logged for an unknown name.
    bool Play(std::string_view name);
    void Stop() { _player.Stop(); }
    bool IsPlaying() const { return _player.IsPlaying(); }
    // Name of the clip playing, empty when none.
    std::string_view PlayingClip() const;

    std::string playOnStart; // clip started at Start when set

    Animation() = default;
    // Copies clips; a copy starts stopped (its player would point into the other component's clips).
    Animation(const Animation& other) : Clonable(other), playOnStart(other.playOnStart), _clips(other._clips) {}

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<AnimationClip> _clips;
    AnimationPlayer _player;
};
} // namespace engine
