// The composition of a crate's deck: which cards, in which order, with which values. Kept apart from the crate
// component so it can be checked with a seeded random source.
#pragma once

#include "game/crates/crate_card_counts.h"
#include "game/crates/crate_card_setup.h"

#include <functional>
#include <vector>

namespace engine
{
class Random;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

class CrateDeck
{
public:
    // The player's astronauts of each rarity (super-legendary ones are never candidates), by the configuration's
    // order: definition i is GameState.Astronauts[i].
    struct Candidates
    {
        std::vector<Dravik::State::AstronautState*> common;
        std::vector<Dravik::State::AstronautState*> rare;
        std::vector<Dravik::State::AstronautState*> epic;
        std::vector<Dravik::State::AstronautState*> legendary;
        std::vector<Dravik::State::AstronautState*> none; // what a super-legendary draw offers

        const std::vector<Dravik::State::AstronautState*>* For(Dravik::Data::Astronauts::RarityType rarity) const;
    };
    static Candidates SortCandidates(const Dravik::Data::GameConfig& config, const Dravik::State::GameState& state);

    // Astronaut cards point into `candidates`, which must outlive the deck. Astronaut, relic, ore, science-point, cash
    // and boost cards, in that order. Ore cards carry the owned ores from the latest one down (never below the first);
    // with no ore owned yet there are no ore cards. Ranges are handed on with each min not above its max.
    static std::vector<CrateCardSetup> Compose(const CrateCardCounts& counts,
                                              const Dravik::Data::Crates::CrateData& crate,
                                              const Candidates& candidates, const Dravik::State::GameState& state,
                                              engine::Random& random);

    // The ore cards alone: the owned ores from the latest one down; none while no ore is owned.
    static std::vector<CrateCardSetup> OreCards(const CrateCardCounts& counts,
                                               const Dravik::Data::Crates::CrateData& crate,
                                               const Dravik::State::GameState& state);

    // For each position i in turn: the card now at i moves to a drawn position k, in the deck and on screen.
    template <class T>
    static void Shuffle(std::vector<T>& deck, engine::Random& random, const std::function<void(T&, int)>& moved = {});
};

#include "engine/core/random.h"

template <class T>
void CrateDeck::Shuffle(std::vector<T>& deck, engine::Random& random, const std::function<void(T&, int)>& moved)
{
    const int count = static_cast<int>(deck.size());
    for (int i = 0; i < count; ++i)
    {
        T card = deck[i];
        const int k = random.Range(0, count);
        deck.erase(deck.begin() + i);
        deck.insert(deck.begin() + k, card);
        if (moved)
        {
            moved(deck[k], k);
        }
    }
}
