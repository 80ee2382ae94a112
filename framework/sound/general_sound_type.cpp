/*
 * Converts GeneralSoundType values to names and back; both directions must use the same spelling
 * for a round trip to work.
 */
#include "framework/sound/general_sound_type.h"

std::string_view SoundEnumName(GeneralSoundType value)
{
    return value == GeneralSoundType::BackgroundMusic ? std::string_view("BackgroundMusic") : std::string_view();
}

std::optional<GeneralSoundType> ParseGeneralSoundType(std::string_view name)
{
    if (name == "BackgroundMusic")
    {
        return GeneralSoundType::BackgroundMusic;
    }
    return std::nullopt;
}
