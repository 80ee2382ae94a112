/*
 * Simulates playback with a clock and a list of sounding voices. Play computes when a voice will
 * end, Update moves the clock and drops one-shots whose end has come, and the queries look only at
 * what is left in the list.
 */
#include "engine/audio/null/null_audio_device.h"

#include "engine/audio/audio_clip.h"

#include <algorithm>

namespace engine
{
VoiceId NullAudioDevice::Play(const AudioClip& clip, const VoiceSettings& settings)
{
    // Ids count up from 1 and are not reused, so 0 stays free to mean no voice.
    const VoiceId id = _next++;
    _plays.push_back({id, clip.Name(), clip.Length(), settings.gain, settings.pitch, settings.loop, _time});
    // An empty clip is over as soon as it starts, looped or not.
    if (clip.Frames() > 0)
    {
        // A 2 s clip at pitch 0.5 ends 4 s from now. The division needs a pitch above zero.
        _voices.push_back({id, _time + clip.Length() / settings.pitch, settings.loop, settings.gain});
    }
    return id;
}

void NullAudioDevice::Stop(VoiceId voice)
{
    std::erase_if(_voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetGain(VoiceId voice, float gain)
{
    for (Voice& v : _voices)
    {
        if (v.id == voice)
        {
            v.gain = gain;
        }
    }
}

bool NullAudioDevice::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void NullAudioDevice::Update(float deltaSeconds)
{
    _time += deltaSeconds;
    std::erase_if(_voices, [this](const Voice& v) { return !v.loop && v.end <= _time; });
}

std::vector<VoiceId> NullAudioDevice::PlayingVoices() const
{
    std::vector<VoiceId> ids;
    for (const Voice& v : _voices)
    {
        ids.push_back(v.id);
    }
    return ids;
}

float NullAudioDevice::Gain(VoiceId voice) const
{
    const Voice* v = Find(voice);
    return v ? v->gain : 0.0f;
}

const NullAudioDevice::Voice* NullAudioDevice::Find(VoiceId voice) const
{
    auto it = std::find_if(_voices.begin(), _voices.end(), [voice](const Voice& v) { return v.id == voice; });
    // The pointer holds only until the voice list changes.
    return it == _voices.end() ? nullptr : &*it;
}
} // namespace engine
