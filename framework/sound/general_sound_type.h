// The sounds of the world rather than the interface: the background music loop.
#pragma once

#include <optional>
#include <string_view>

enum class GeneralSoundType
{
    BackgroundMusic = 0,
};

inline constexpr int kGeneralSoundTypeCount = 1;

// The enumerator's name; empty for a value outside the enumeration.
std::string_view SoundEnumName(GeneralSoundType value);
// Exact, case-sensitive.
std::optional<GeneralSoundType> ParseGeneralSoundType(std::string_view name);
