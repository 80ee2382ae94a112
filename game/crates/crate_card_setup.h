// What one card of a deck is made with: its kind (the template index) and the values its Init receives.
#pragma once

#include "game/data/crates/crate_data.h"

#include <vector>

namespace Dravik::Data
{
class OreData;
} // namespace Dravik::Data
namespace Dravik::State
{
class AstronautState;
} // namespace Dravik::State

// The template indexes the crates screen hands in.
enum class CrateCardKind
{
    Astronaut = 0,
    Relics = 1,
    Ores = 2,
    SciencePoints = 3,
    Cash = 4,
    Boost = 5,
};

struct CrateCardSetup
{
    CrateCardKind kind = CrateCardKind::Astronaut;
    bool highValue = false; // science-point and cash cards: the first of its kind
    Dravik::Data::Astronauts::RarityType rarity = Dravik::Data::Astronauts::RarityType::Common;
    const std::vector<Dravik::State::AstronautState*>* candidates = nullptr; // astronaut cards
    int relics = 0;
    Dravik::Data::OreData* ore = nullptr;
    Dravik::Data::Crates::OresRange ores;                   // min <= max
    Dravik::Data::Crates::SciencePointsRange sciencePoints; // each min <= its max
    Dravik::Data::Crates::CashRange cash;                   // each min <= its max
    const std::vector<Dravik::Data::Crates::BoostsQuantities>* boosts = nullptr;
};
