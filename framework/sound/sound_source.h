// A sound source on a scene object: one engine voice with the positional settings of a 3D source (spatial blend,
// maximum distance, linear roll-off) heard from the scene's SoundListener. Spatial blend 0 plays at full volume
// wherever the listener stands; 1 fades with distance. The voice is made on first use from the engine's
// AudioSystem; without one the source stays silent.
#pragma once

#include "engine/core/component.h"

#include <memory>

namespace engine
{
class AudioClip;
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace SoundSystem
{
enum class AudioRolloffMode
{
    Linear,
};

class SoundSource : public engine::Component
{
public:
    // Full volume up to this distance.
    static constexpr float kMinDistance = 1.0f;

    SoundSource();
    ~SoundSource() override;

    void SetClip(const engine::AudioClip* clip) { _clip = clip; }
    const engine::AudioClip* Clip() const { return _clip; }
    void SetVolume(float volume) { _volume = volume; }
    float Volume() const { return _volume; }
    void SetPitch(float pitch) { _pitch = pitch; }
    float Pitch() const { return _pitch; }
    void SetMaxDistance(float distance) { _maxDistance = distance; }
    float MaxDistance() const { return _maxDistance; }
    // 0: not positional, 1: fully positional.
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    float SpatialBlend() const { return _spatialBlend; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Loop() const { return _loop; }
    void SetRolloffMode(AudioRolloffMode mode) { _rolloff = mode; }
    AudioRolloffMode RolloffMode() const { return _rolloff; }
    void SetOutputAudioMixerGroup(engine::AudioMixerGroup* group) { _group = group; }
    engine::AudioMixerGroup* OutputAudioMixerGroup() const { return _group; }

    void Play();
    void Stop();
    bool IsPlaying() const;

    // Distance attenuation times the blend: 1 - blend + blend * roll-off(distance to the listener).
    float PositionalGain() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    engine::AudioSource* Voice();
    void PushGain();

    const engine::AudioClip* _clip = nullptr;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    float _maxDistance = 500.0f;
    float _spatialBlend = 1.0f;
    bool _loop = false;
    AudioRolloffMode _rolloff = AudioRolloffMode::Linear;
    engine::AudioMixerGroup* _group = nullptr;
    std::unique_ptr<engine::AudioSource> _voice;
};
} // namespace SoundSystem
