/*
 * Holds at most one device voice and remembers the gain last sent to it. Play starts a voice from
 * the stored settings, while the volume and group setters go through Refresh, which calls the
 * device only when the gain differs. A voice id of 0 means there is none.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

namespace engine
{
AudioSource::AudioSource(AudioDevice& device) : _device(device) {}

AudioSource::~AudioSource() { Stop(); }

void AudioSource::SetVolume(float volume)
{
    // std::clamp would let NaN through to the device, so NaN becomes silence first.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetOutputGroup(AudioMixerGroup* group)
{
    _group = group;
    Refresh();
}

void AudioSource::Play()
{
    Stop();
    if (_clip == nullptr)
    {
        return;
    }
    // Stored so Refresh has the starting gain to compare with: volume 0.5 under a group gain of
    // 0.5 sends 0.25.
    _pushedGain = EffectiveGain();
    const float pitch = std::isnan(_pitch) ? 1.0f : std::max(_pitch, kMinPitch);
    _voice = _device.Play(*_clip, {_pushedGain, pitch, _loop});
}

void AudioSource::Stop()
{
    if (_voice != 0)
    {
        _device.Stop(_voice);
        _voice = 0;
    }
}

bool AudioSource::IsPlaying() const { return _voice != 0 && _device.IsPlaying(_voice); }

float AudioSource::EffectiveGain() const { return _group ? _volume * _group->Gain() : _volume; }

void AudioSource::Refresh()
{
    if (_voice == 0)
    {
        return;
    }
    const float gain = EffectiveGain();
    if (gain != _pushedGain)
    {
        _pushedGain = gain;
        _device.SetGain(_voice, gain);
    }
}

void AudioSource::Reset()
{
    Stop();
    _clip = nullptr;
    _volume = 1.0f;
    _pitch = 1.0f;
    _loop = false;
    _group = nullptr;
}
} // namespace engine
