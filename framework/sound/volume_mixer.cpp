/*
 * Passes volumes to and from named parameters of two mixers, either of which may be null: a write
 * is then dropped and a read gives 0.
 */
#include "framework/sound/volume_mixer.h"

#include "engine/audio/audio_mixer.h"

namespace SoundSystem
{
namespace
{
// A result of 0 is ambiguous: the mixer may be null, the parameter unknown, or its value really 0.
float Read(const engine::AudioMixer* mixer, std::string_view parameter)
{
    float value = 0.0f;
    if (mixer != nullptr && mixer->GetFloat(parameter, value))
    {
        return value;
    }
    return 0.0f;
}
} // namespace

void VolumeMixer::SetMusicVolume(float volume)
{
    if (masterMixer != nullptr)
    {
        masterMixer->SetFloat("MusicVolume", volume);
    }
}

void VolumeMixer::SetFXVolume(float volume)
{
    if (masterMixer != nullptr)
    {
        masterMixer->SetFloat("FXVolume", volume);
    }
}

float VolumeMixer::GetVolumenOf(std::string_view volumeName) const { return Read(masterMixer, volumeName); }

void VolumeMixer::SetFXElementVolume(std::string_view element, float volume)
{
    if (soundEffects != nullptr)
    {
        soundEffects->SetFloat(element, volume);
    }
}

float VolumeMixer::GetFXElementVolume(std::string_view element) const { return Read(soundEffects, element); }
} // namespace SoundSystem
