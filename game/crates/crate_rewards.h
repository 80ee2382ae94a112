// What a won crate card pays and how its amount is drawn: the rules behind the reveal popup's claim, kept apart
// from the card views so they can be checked on a bare state with a seeded source.
#pragma once

#include "game/data/crates/crate_data.h"

#include <vector>

namespace engine
{
class Random;
} // namespace engine
namespace Dravik::Data
{
class OreData;
} // namespace Dravik::Data
namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class AstronautState;
class GameState;
} // namespace Dravik::State

class CrateRewards
{
public:
    // Integers from [min, max), reals from [min, max]; reversed bounds (a remote typo) are put in order first.
    static int DrawSciencePoints(const Dravik::Data::Crates::SciencePointsRange& range, bool highValue,
                                 engine::Random& random);
    // The planet value times a percent of the band, over 100.
    static double DrawCash(double planetValue, const Dravik::Data::Crates::CashRange& range, bool highValue,
                           engine::Random& random);
    static int DrawOres(const Dravik::Data::Crates::OresRange& range, engine::Random& random);
    // An index into a list of `count` entries, evenly; -1 for an empty list.
    static int DrawIndex(int count, engine::Random& random);

    // One card of the astronaut (raises AstronautEvents.AstronautCardsChanged).
    static void ClaimAstronaut(Dravik::State::AstronautState& astronaut);
    // Science points, then CrateEvents.ClaimSciencePointsCard when a hub is given.
    static void ClaimSciencePoints(Dravik::State::GameState& state, Dravik::Events::GameEvents* events, int quantity);
    static bool ClaimCash(Dravik::State::GameState& state, double quantity);
    // The ore a card shows, so that it never shows an amount it would not pay: its own ore while the player owns
    // it; else the owned ore `depth` places before the latest one (never below the first); with no ore owned (a new
    // planet) the first ore of the planet's first deposit; else its own ore.
    static Dravik::Data::OreData* CardOre(const Dravik::State::GameState& state, Dravik::Data::OreData* own,
                                          int depth);
    // Into the player's entry of the ore, made (in the configuration's `order`) when the player has none yet,
    // which is how a new planet's first ore card pays.
    static bool ClaimOres(Dravik::State::GameState& state, Dravik::Data::OreData& ore, int quantity,
                          const std::vector<Dravik::Data::OreData*>& order);
    static bool ClaimRelics(Dravik::State::GameState& state, int quantity);
    // The first boost state of that definition: an idle-time boost raises the idle-time cap up to the boost's
    // maximum, any other boost gains charges. A boost without a state pays nothing (false).
    static bool ClaimBoost(Dravik::State::GameState& state, const Dravik::Data::Crates::BoostsQuantities& boost);
};
