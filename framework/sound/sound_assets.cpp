/*
 * Fills the sound banks from field data and registers the sound types with an asset database.
 * Register makes the type names known before loading, each bank's Read then fills its entry list,
 * and Banks gathers the loaded banks. Both Read methods share the helpers for enumeration values
 * and volumes, which report bad input through FieldReader::Fail.
 */
#include "framework/sound/sound_assets.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/field_reader.h"
#include "framework/sound/general_sound.h"
#include "framework/sound/sound_clip.h"
#include "framework/sound/ui_sound.h"

#include <string>

namespace SoundSystem
{
namespace
{
// A value by its name (as designers write it) or by its number.
template <class E, class Parse>
E ReadEnum(const engine::FieldReader& fields, std::string_view field, int count, Parse parse)
{
    // Looks at the raw JSON first because the field may hold a string or a number, and the kind
    // decides how it is read.
    const engine::FieldReader::Json& raw = fields.Raw();
    auto it = raw.find(std::string(field));
    if (it == raw.end())
    {
        // The code below relies on Fail not returning, since it would otherwise dereference the
        // end iterator.
        fields.Fail(field, "is missing");
    }
    if (it->is_string())
    {
        if (auto value = parse(it->template get<std::string>()))
        {
            return *value;
        }
        fields.Fail(field, "names no value of the enumeration: \"" + it->template get<std::string>() + "\"");
    }
    const int number = fields.Required<int>(field);
    // Holds only while the enumeration runs from 0 without gaps. GeneralSoundType has a count of
    // 1, so 0 passes while 1 and -1 fail.
    if (number < 0 || number >= count)
    {
        fields.Fail(field, "is out of range (" + std::to_string(number) + ")");
    }
    return static_cast<E>(number);
}

void ReadVolume(float& volume, const engine::FieldReader& fields)
{
    volume = fields.Optional<float>("defaultVolume", 1.0f);
    // The negated range also rejects NaN, for which both comparisons are false; 0 and 1 themselves
    // pass.
    if (!(volume >= 0.0f && volume <= 1.0f))
    {
        fields.Fail("defaultVolume", "must lie within 0..1");
    }
}
} // namespace

void UISound::Read(const engine::FieldReader& fields)
{
    audioMixerGroup = fields.Optional<std::string>("audioMixerGroup", "");
    fields.List("uISoundList", uISoundList,
                [](UISoundListElement& entry, const engine::FieldReader& item)
                {
                    entry.uISoundType = ReadEnum<UISoundType>(item, "uISoundType", kUISoundTypeCount, ParseUISoundType);
                    item.OptionalRef("uISound", entry.uISound);
                    ReadVolume(entry.defaultVolume, item);
                });
}

void GeneralSound::Read(const engine::FieldReader& fields)
{
    audioMixerGroup = fields.Optional<std::string>("audioMixerGroup", "");
    fields.List("generalSoundList", generalSoundList,
                [](GeneralSoundListElement& entry, const engine::FieldReader& item)
                {
                    entry.generalSoundType = ReadEnum<GeneralSoundType>(item, "generalSoundType",
                                                                        kGeneralSoundTypeCount, ParseGeneralSoundType);
                    item.OptionalRef("generalSound", entry.generalSound);
                    ReadVolume(entry.defaultVolume, item);
                });
}

void SoundAssets::Register(engine::AssetDatabase& database)
{
    database.Factory().Register<SoundClip>("SoundClip");
    database.Factory().Register<UISound>("UISound");
    database.Factory().Register<GeneralSound>("GeneralSound");
    database.AddFamily(Family, "SoundClip");
}

std::vector<const SoundType*> SoundAssets::Banks(const engine::AssetDatabase& database)
{
    // Holds plain pointers and owns nothing, so the list must not be used after the banks are
    // gone.
    std::vector<const SoundType*> banks;
    for (SoundType* bank : database.All<SoundType>())
    {
        banks.push_back(bank);
    }
    return banks;
}
} // namespace SoundSystem
