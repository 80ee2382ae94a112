/*
 * Keeps a list of named clips and lets a player apply one to the node's local transform every
 * update. The player holds a pointer into that list, so the list may change only while the player
 * is stopped.
 */
#include "engine/render/scene/animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

#include <algorithm>

namespace engine
{
// The playing name is copied because PlayingClip returns a view into a clip that may be
// overwritten or moved here. Adding any clip therefore restarts the one playing.
void Animation::AddClip(AnimationClip clip)
{
    // Stop first: replacing or growing the list can move the clip the player points at.
    std::string playing(PlayingClip());
    _player.Stop();
    auto same = std::find_if(_clips.begin(), _clips.end(), [&](const AnimationClip& c) { return c.name == clip.name; });
    if (same != _clips.end())
    {
        *same = std::move(clip);
    }
    else
    {
        _clips.push_back(std::move(clip));
    }
    if (!playing.empty())
    {
        // Restarting is the honest outcome: the old clip's time may not fit the new keys.
        Play(playing);
    }
}

// The pointer stays good only until the next AddClip.
const AnimationClip* Animation::FindClip(std::string_view name) const
{
    auto found = std::find_if(_clips.begin(), _clips.end(), [&](const AnimationClip& c) { return c.name == name; });
    return found == _clips.end() ? nullptr : &*found;
}

bool Animation::Play(std::string_view name)
{
    const AnimationClip* clip = FindClip(name);
    // An unknown name leaves the current clip playing.
    if (clip == nullptr)
    {
        Log::Error("animation: no clip named \"" + std::string(name) + "\"");
        return false;
    }
    _player.Play(clip);
    return true;
}

std::string_view Animation::PlayingClip() const
{
    return _player.Clip() != nullptr ? std::string_view(_player.Clip()->name) : std::string_view();
}

void Animation::Start()
{
    if (!playOnStart.empty())
    {
        Play(playOnStart);
    }
}

void Animation::Update()
{
    if (!_player.IsPlaying() || GetEngine() == nullptr)
    {
        return;
    }
    Node& node = GetNode();
    // Seeded from the node, so parts of the pose the player leaves untouched are written back
    // unchanged.
    TransformPose pose{node.LocalPosition(), node.LocalRotation(), node.LocalScale()};
    _player.Update(GetEngine()->GetTime().DeltaTime(), pose);
    node.SetLocalPosition(pose.position);
    node.SetLocalRotation(pose.rotation);
    node.SetLocalScale(pose.scale);
}
} // namespace engine
