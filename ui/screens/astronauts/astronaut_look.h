// How astronauts are drawn on every screen: the portrait glyph in the rarity's colour (a silhouette is the same
// picture in the dark), trait glyphs, and the words' table.
#pragma once

#include "engine/math/color.h"
#include "game/data/astronauts/rarity_type.h"
#include "game/data/astronauts/trait.h"

#include <string>

namespace Dravik::UI::AstronautLook
{
// Names (keyed by the astronaut's name in lower case), rarities, and the screens' fixed words.
inline constexpr const char* Table = "Astronauts";

engine::Color RarityColor(Data::Astronauts::RarityType rarity);
engine::Color SilhouetteColor();
// "Common", "Rare", "Epic", "Legendary" or "SuperLegendary": the rarity's table key.
const char* RarityKey(Data::Astronauts::RarityType rarity);
std::string PortraitGlyph(const std::string& picture);
std::string TraitGlyph(Data::Astronauts::Trait trait);
// The astronaut's name entry: its name in lower case.
std::string NameKey(const std::string& name);
} // namespace Dravik::UI::AstronautLook
