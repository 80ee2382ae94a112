// Volume controls over the mixers' exposed parameters, for a settings screen that wants sliders.
#pragma once

#include "engine/core/component.h"

#include <string_view>

namespace engine
{
class AudioMixer;
}

namespace SoundSystem
{
class VolumeMixer : public engine::Component
{
public:
    VolumeMixer(engine::AudioMixer* masterMixer, engine::AudioMixer* soundEffects)
        : masterMixer(masterMixer), soundEffects(soundEffects)
    {
    }

    // Decibels on the master mixer's "MusicVolume" and "FXVolume".
    void SetMusicVolume(float volume);
    void SetFXVolume(float volume);
    // A master-mixer parameter; 0 when it does not exist.
    float GetVolumenOf(std::string_view volumeName) const;
    void SetFXElementVolume(std::string_view element, float volume);
    // An effects-mixer parameter; 0 when it does not exist.
    float GetFXElementVolume(std::string_view element) const;

private:
    engine::AudioMixer* masterMixer;
    engine::AudioMixer* soundEffects;
};
} // namespace SoundSystem
