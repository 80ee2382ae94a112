// A playable voice with its settings: clip, volume, pitch, loop and the mixer group it plays into.
// Volume changes and group changes reach a sounding voice at once (or at the next Refresh for mixer changes);
// pitch and loop take effect at the next Play.
#pragma once

#include "engine/audio/audio_device.h"

namespace engine
{
class AudioClip;
class AudioMixerGroup;

class AudioSource
{
public:
    // Pitch below this plays at this speed, so a clip always ends.
    static constexpr float kMinPitch = 0.05f;

    explicit AudioSource(AudioDevice& device);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // The clip must outlive its use here.
    void SetClip(const AudioClip* clip) { _clip = clip; }
    const AudioClip* Clip() const { return _clip; }
    // Linear, 0..1 (clamped).
    void SetVolume(float volume);
    float Volume() const { return _volume; }
    void SetPitch(float pitch) { _pitch = pitch; }
    float Pitch() const { return _pitch; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    // Null plays unrouted: only the source's own volume applies.
    void SetOutputGroup(AudioMixerGroup* group);
    AudioMixerGroup* OutputGroup() const { return _group; }

    // Starts the clip from the beginning, stopping what this source played before. Without a clip nothing plays.
    void Play();
    void Stop();
    // False once a one-shot clip has played out.
    bool IsPlaying() const;
    // Volume times the output group's gain through its parents.
    float EffectiveGain() const;
    // Pushes the current gain to a sounding voice when it changed (mixer parameters move under it).
    void Refresh();
    // Stops and returns every setting to its default: no clip, volume 1, pitch 1, no loop, no group.
    void Reset();

private:
    AudioDevice& _device;
    const AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    AudioMixerGroup* _group = nullptr;
    VoiceId _voice = 0;
    float _pushedGain = 1.0f;
};
} // namespace engine
