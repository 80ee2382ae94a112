/*
 * Stores volume in decibels and computes linear gain on request by multiplying up the parent
 * chain. Nothing is cached, so a parent's change shows in the next Gain call of its children.
 */
#include "engine/audio/audio_mixer_group.h"

#include <algorithm>
#include <cmath>

namespace engine
{
AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixerGroup* parent) : _name(std::move(name)), _parent(parent) {}

std::string AudioMixerGroup::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void AudioMixerGroup::SetVolume(float decibels)
{
    // NaN would poison every gain below this group; treat it as silence.
    _volume = std::isnan(decibels) ? kMinVolume : std::clamp(decibels, kMinVolume, kMaxVolume);
}

float AudioMixerGroup::OwnGain() const { return DecibelsToGain(_volume); }

float AudioMixerGroup::Gain() const { return _parent ? OwnGain() * _parent->Gain() : OwnGain(); }

float AudioMixerGroup::DecibelsToGain(float decibels)
{
    // The floor means true silence, where the formula would leave a small gain.
    if (decibels <= kMinVolume)
    {
        return 0.0f;
    }
    // -20 dB gives 0.1, so a group and its parent both at -20 give 0.01.
    return std::pow(10.0f, decibels / 20.0f);
}
} // namespace engine
