/*
 * Turns a crate's card counts and reward data into an ordered list of card setups. SortCandidates
 * groups the player's astronauts by rarity, and Compose then points each astronaut card at one of
 * those groups, so the groups have to be filled first. Compose takes its ore cards from OreCards,
 * which can also be called alone once the player owns an ore. Only astronaut cards use the random
 * source; the rest follows from the counts, the crate data and the state.
 */
#include "game/crates/crate_deck.h"

#include "game/config/game_config.h"
#include "game/data/astronauts/astronaut_data.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <utility>

namespace
{
using Dravik::Data::Astronauts::RarityType;

template <class T> void Order(T& low, T& high)
{
    if (high < low)
    {
        std::swap(low, high);
    }
}
} // namespace

// Returns the address of a member list, not a copy, so the result is valid only while this
// Candidates object stays where it is. It is never null: an unlisted rarity gets the list that
// SortCandidates leaves empty.
const std::vector<Dravik::State::AstronautState*>* CrateDeck::Candidates::For(RarityType rarity) const
{
    switch (rarity)
    {
    case RarityType::Common:
        return &common;
    case RarityType::Rare:
        return &rare;
    case RarityType::Epic:
        return &epic;
    case RarityType::Legendary:
        return &legendary;
    default:
        return &none;
    }
}

CrateDeck::Candidates CrateDeck::SortCandidates(const Dravik::Data::GameConfig& config,
                                                const Dravik::State::GameState& state)
{
    Candidates sorted;
    const auto& definitions = config.Astronauts();
    // The two lists are paired by index, so the loop stops at the shorter one, and a gap in either
    // skips that index without shifting later pairs.
    for (std::size_t i = 0; i < definitions.size() && i < state.Astronauts.size(); ++i)
    {
        if (definitions[i] == nullptr || state.Astronauts[i] == nullptr)
        {
            continue;
        }
        switch (definitions[i]->Rarity())
        {
        case RarityType::Common:
            sorted.common.push_back(state.Astronauts[i].get());
            break;
        case RarityType::Rare:
            sorted.rare.push_back(state.Astronauts[i].get());
            break;
        case RarityType::Epic:
            sorted.epic.push_back(state.Astronauts[i].get());
            break;
        case RarityType::Legendary:
            sorted.legendary.push_back(state.Astronauts[i].get());
            break;
        default:
            break;
        }
    }
    return sorted;
}

std::vector<CrateCardSetup> CrateDeck::Compose(const CrateCardCounts& counts,
                                              const Dravik::Data::Crates::CrateData& crate,
                                              const Candidates& candidates, const Dravik::State::GameState& state,
                                              engine::Random& random)
{
    std::vector<CrateCardSetup> deck;
    // Counts must not be negative, as the cast would turn a total below 0 into a huge size;
    // ApplyRemote keeps them at 0 or more.
    deck.reserve(static_cast<std::size_t>(counts.Total()));

    // The rarity table comes from designer and remote data; an index past its end uses its last entry.
    const auto& rarities = crate.Astronauts();
    const auto entryAt = [&](std::size_t j) {
        return rarities.empty() ? Dravik::Data::Crates::AstronautRarities{}
                                : rarities[std::min(j, rarities.size() - 1)];
    };
    std::size_t j = 0;
    for (int n = 0; n < counts.AstronautCards; ++n)
    {
        const auto entry = entryAt(j);
        RarityType rarity = entry.rarity;
        // Only a chance of exactly 1 uses up its table entry; any other entry serves all the
        // remaining cards. With Epic 1.0, Common 0.8, Rare 0.2, the first card is Epic and each
        // later one draws against 0.8: 0.5 gives Common, 0.9 gives Rare.
        if (entry.chance == 1.0f)
        {
            ++j;
        }
        else if (entry.chance < 1.0f && !(random.Value() <= entry.chance))
        {
            // On the last entry j + 1 is held to that same entry, so a lost draw there keeps its
            // rarity.
            rarity = entryAt(j + 1).rarity;
        }
        CrateCardSetup card;
        card.kind = CrateCardKind::Astronaut;
        card.rarity = rarity;
        card.candidates = candidates.For(rarity);
        deck.push_back(card);
    }

    for (int n = 0; n < counts.RelicCards; ++n)
    {
        CrateCardSetup card;
        card.kind = CrateCardKind::Relics;
        card.relics = crate.Relics();
        deck.push_back(card);
    }

    for (const CrateCardSetup& card : OreCards(counts, crate, state))
    {
        deck.push_back(card);
    }

    // A copy, so putting the bounds in order leaves the crate's own data unchanged.
    auto science = crate.SciencePoints();
    Order(science.minLow, science.maxLow);
    Order(science.minHigh, science.maxHigh);
    for (int n = 0; n < counts.SciencePointsCards; ++n)
    {
        CrateCardSetup card;
        card.kind = CrateCardKind::SciencePoints;
        card.highValue = n == 0;
        card.sciencePoints = science;
        deck.push_back(card);
    }

    auto cash = crate.Cash();
    Order(cash.minLow, cash.maxLow);
    Order(cash.minHigh, cash.maxHigh);
    for (int n = 0; n < counts.CashCards; ++n)
    {
        CrateCardSetup card;
        card.kind = CrateCardKind::Cash;
        card.highValue = n == 0;
        card.cash = cash;
        deck.push_back(card);
    }

    for (int n = 0; n < counts.BoostCards; ++n)
    {
        CrateCardSetup card;
        card.kind = CrateCardKind::Boost;
        // Points at the crate data's own list, so that data must outlive the deck.
        card.boosts = &crate.Boosts();
        deck.push_back(card);
    }
    return deck;
}

std::vector<CrateCardSetup> CrateDeck::OreCards(const CrateCardCounts& counts,
                                               const Dravik::Data::Crates::CrateData& crate,
                                               const Dravik::State::GameState& state)
{
    std::vector<CrateCardSetup> cards;
    auto ores = crate.Ores();
    Order(ores.min, ores.max);
    const auto& owned = state.Resources.Ores;
    if (owned.empty())
    {
        return cards;
    }
    // With three owned ores and four cards the indexes run 2, 1, 0, 0: the first ore repeats once
    // the list is used up.
    int index = static_cast<int>(owned.size()) - 1;
    for (int n = 0; n < counts.OresCards; ++n)
    {
        CrateCardSetup card;
        card.kind = CrateCardKind::Ores;
        card.ore = owned[static_cast<std::size_t>(index)]->Ore;
        card.ores = ores;
        cards.push_back(card);
        index = std::max(0, index - 1);
    }
    return cards;
}
