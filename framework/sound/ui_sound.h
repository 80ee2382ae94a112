// The bank of interface sounds: one entry per UISoundType value.
#pragma once

#include "engine/assets/asset_ref.h"
#include "framework/sound/sound_bank.h"
#include "framework/sound/sound_clip.h"
#include "framework/sound/ui_sound_type.h"

#include <vector>

namespace engine
{
class FieldReader;
}

namespace SoundSystem
{
struct UISoundListElement
{
    UISoundType uISoundType = UISoundType::TimeAwayPopUp;
    engine::AssetRef<SoundClip> uISound;
    float defaultVolume = 1.0f;

    UISoundType Value() const { return uISoundType; }
    const SoundClip* Clip() const { return uISound.Get(); }
};

class UISound : public Detail::SoundBank<UISoundType, UISoundListElement>
{
public:
    // Fields: "audioMixerGroup", "uISoundList" (list of {uISoundType (name or number), uISound (a SoundClip asset
    // name, may be empty), defaultVolume}).
    void Read(const engine::FieldReader& fields);

    std::vector<UISoundListElement> uISoundList;

protected:
    const std::vector<UISoundListElement>& Entries() const override { return uISoundList; }
};
} // namespace SoundSystem
