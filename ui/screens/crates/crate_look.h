// The colours of the crates and their cards: the rarity colours of the game's look, and each card kind's own.
#pragma once

#include "engine/math/color.h"
#include "game/data/astronauts/rarity_type.h"
#include "game/data/crates/rarity_type.h"

namespace Dravik::UI::CrateLook
{
inline engine::Color Hex(unsigned rgb, float alpha = 1.0f)
{
    return engine::Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                         static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

// Common, epic, legendary crates: the common, epic and legendary rarity colours.
inline engine::Color CrateColor(Data::Crates::RarityType rarity)
{
    switch (rarity)
    {
    case Data::Crates::RarityType::Epic:
        return Hex(0xAB47BC);
    case Data::Crates::RarityType::Legendary:
        return Hex(0xFFB300);
    default:
        return Hex(0xB0BEC5);
    }
}

inline engine::Color AstronautColor(Data::Astronauts::RarityType rarity)
{
    switch (rarity)
    {
    case Data::Astronauts::RarityType::Rare:
        return Hex(0x42A5F5);
    case Data::Astronauts::RarityType::Epic:
        return Hex(0xAB47BC);
    case Data::Astronauts::RarityType::Legendary:
        return Hex(0xFFB300);
    case Data::Astronauts::RarityType::SuperLegendary:
        return Hex(0xFF4081);
    default:
        return Hex(0xB0BEC5);
    }
}

// A card's face: the panel colour darkened towards its kind's colour.
inline engine::Color CardFace(const engine::Color& kind)
{
    return engine::Color(0.12f + kind.r * 0.18f, 0.16f + kind.g * 0.18f, 0.29f + kind.b * 0.18f, 1.0f);
}

inline const engine::Color Cash = Hex(0x3DDC84);
inline const engine::Color Relics = Hex(0xB57BFF);
inline const engine::Color Science = Hex(0x4FC3F7);
inline const engine::Color Boost = Hex(0xFFD54F);
inline const engine::Color Text = Hex(0xF5F7FF);
inline const engine::Color Secondary = Hex(0xAAB4D4);
} // namespace Dravik::UI::CrateLook
