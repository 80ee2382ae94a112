// The bank of world sounds: the background music.
#pragma once

#include "engine/assets/asset_ref.h"
#include "framework/sound/general_sound_type.h"
#include "framework/sound/sound_bank.h"
#include "framework/sound/sound_clip.h"

#include <vector>

namespace engine
{
class FieldReader;
}

namespace SoundSystem
{
// One bank entry. SoundBank's template code calls Value() and Clip() and reads defaultVolume by
// these names, so renaming one breaks the lookup.
struct GeneralSoundListElement
{
    GeneralSoundType generalSoundType = GeneralSoundType::BackgroundMusic;
    engine::AssetRef<SoundClip> generalSound;
    float defaultVolume = 1.0f;

    GeneralSoundType Value() const { return generalSoundType; }
    // May be null, which SoundBank tests before it asks the clip for audio.
    const SoundClip* Clip() const { return generalSound.Get(); }
};

class GeneralSound : public Detail::SoundBank<GeneralSoundType, GeneralSoundListElement>
{
public:
    // Fields: "audioMixerGroup", "generalSoundList" (list of {generalSoundType, generalSound, defaultVolume}).
    void Read(const engine::FieldReader& fields);

    std::vector<GeneralSoundListElement> generalSoundList;

protected:
    // Feeds SoundBank's first-match search: of two entries with the same value, the earlier one
    // answers.
    const std::vector<GeneralSoundListElement>& Entries() const override { return generalSoundList; }
};
} // namespace SoundSystem
