/*
 * Turns rarities, traits and picture names into theme colours, glyphs and text keys, so the
 * astronaut screens share one look.
 */
#include "ui/screens/astronauts/astronaut_look.h"

#include "ui/theme/theme.h"

#include <cctype>

namespace Dravik::UI::AstronautLook
{
using Data::Astronauts::RarityType;
using Data::Astronauts::Trait;

engine::Color RarityColor(RarityType rarity)
{
    // Epic, for example, looks up "rarityEpic". The same key names the rarity's text, so changing
    // one affects both.
    return Theme::Default().Color(std::string("rarity") + RarityKey(rarity));
}

engine::Color SilhouetteColor() { return Theme::Default().Color("silhouette"); }

const char* RarityKey(RarityType rarity)
{
    switch (rarity)
    {
    case RarityType::Common:
        return "Common";
    case RarityType::Rare:
        return "Rare";
    case RarityType::Epic:
        return "Epic";
    case RarityType::Legendary:
        return "Legendary";
    case RarityType::SuperLegendary:
        return "SuperLegendary";
    }
    // Reached only by a value outside the enum, which is treated as common.
    return "Common";
}

std::string PortraitGlyph(const std::string& picture) { return Theme::Default().IconGlyph(picture); }

std::string TraitGlyph(Trait trait)
{
    switch (trait)
    {
    case Trait::MiningRate:
        return Theme::Default().IconGlyph("trait_miningrate");
    case Trait::ShipSpeed:
        return Theme::Default().IconGlyph("trait_shipspeed");
    case Trait::CargoSize:
        return Theme::Default().IconGlyph("trait_cargosize");
    }
    return Theme::Default().IconGlyph("unknown");
}

std::string NameKey(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
    {
        // tolower is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes; hence the cast.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}
} // namespace Dravik::UI::AstronautLook
