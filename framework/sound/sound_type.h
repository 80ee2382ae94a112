// The base of every sound bank: one bank per sound enumeration maps each value to a clip and a default volume, and
// names the mixer group the bank plays into.
#pragma once

#include "engine/assets/asset.h"
#include "framework/sound/sound_enum.h"

#include <string>
#include <typeindex>

namespace engine
{
class AudioClip;
}

namespace SoundSystem
{
class SoundType : public engine::Asset
{
public:
    // The mixer group's name as the master mixer knows it ("UI", "Music", ...).
    const std::string& AudioMixerGroup() const { return audioMixerGroup; }
    void SetAudioMixerGroup(std::string group) { audioMixerGroup = std::move(group); }

    // The enumeration this bank serves.
    virtual std::type_index EnumType() const = 0;
    // The clip of the first entry with that value; null when there is none or the entry has no clip. A value of
    // another enumeration logs "Incorrect Type in GetAudioClip() method".
    virtual const engine::AudioClip* GetAudioClip(SoundEnum soundType) const = 0;
    // The default volume of the first entry with that value; 1 when there is none. A value of another enumeration
    // logs "Incorrect Type in GetDefaultVolume() method".
    virtual float GetDefaultVolume(SoundEnum soundType) const = 0;

protected:
    std::string audioMixerGroup;
};
} // namespace SoundSystem
