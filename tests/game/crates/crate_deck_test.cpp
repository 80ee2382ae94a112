/*
 * Checks how a crate's cards are put together: first the counts per kind, with one extra card
 * picked by chance, then the deck built from those counts, and last the shuffle. The fixture holds
 * one astronaut per rarity, matching states, and a crate whose amount ranges are given with the
 * larger bound first. Its `Compose` helper keeps the sorted candidates in a member before it
 * builds the deck, because the cards point into them. Random draws come from explicit seeds.
 */
#include "engine/core/random.h"
#include "game/config/game_config.h"
#include "game/crates/crate_deck.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/data/astronauts/epic_astronaut.h"
#include "game/data/astronauts/legendary_astronaut.h"
#include "game/data/astronauts/rare_astronaut.h"
#include "game/data/astronauts/super_legendary_astronaut.h"
#include "game/data/ore_data.h"
#include "game/state/game_state.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace
{
using Dravik::Data::Astronauts::RarityType;
using Dravik::Data::Crates::AstronautRarities;
using Dravik::Data::Crates::CrateData;

// A seed whose first Value() lies on the wanted side of `threshold`.
std::uint32_t SeedWithFirstDraw(bool atMost, float threshold)
{
    // Tries seeds in turn until one fits, so the test does not depend on one seed's particular
    // numbers. A draw of exactly 0 counts as outside the threshold, so its seed is not returned
    // for `atMost`.
    for (std::uint32_t seed = 1;; ++seed)
    {
        engine::Random probe(seed);
        const float v = probe.Value();
        if ((v > 0.0f && v <= threshold) == atMost)
        {
            return seed;
        }
    }
}

TEST(CrateCardCountsTest, NinthCardFollowsTheChances)
{
    {
        SCOPED_TRACE("defaults, first draw within the boost chance");
        CrateCardCounts counts;
        engine::Random random(SeedWithFirstDraw(true, 0.5f));
        counts.SelectNinethCard(random);
        EXPECT_EQ(counts.BoostCards, 1);
        // The defaults hold 3 + 2 + 2 + 1 = 8 cards, and the pick adds the ninth, here a boost.
        EXPECT_EQ(counts.AstronautCards, 3);
        EXPECT_EQ(counts.CashCards, 2);
        EXPECT_EQ(counts.SciencePointsCards, 2);
        EXPECT_EQ(counts.OresCards, 1);
        EXPECT_EQ(counts.Total(), 9);
    }
    {
        SCOPED_TRACE("no boost chance, certain relic card");
        CrateCardCounts counts;
        counts.ExtraBoostCardChance = 0.0f;
        counts.ExtraRelicCardChance = 1.0f;
        engine::Random random(3);
        counts.SelectNinethCard(random);
        EXPECT_EQ(counts.RelicCards, 1);
        EXPECT_EQ(counts.BoostCards, 0);
    }
    {
        SCOPED_TRACE("neither chance: one of the four plain kinds, each possible");
        std::map<int, int> grown;
        for (std::uint32_t seed = 1; seed <= 200; ++seed)
        {
            CrateCardCounts counts;
            // Only the boost chance is cleared. The relic chance keeps its default, which must not
            // produce a relic card either.
            counts.ExtraBoostCardChance = 0.0f;
            engine::Random random(seed);
            counts.SelectNinethCard(random);
            ASSERT_EQ(counts.Total(), 9);
            ASSERT_EQ(counts.BoostCards + counts.RelicCards, 0);
            // The kind that grew past its default (3 astronauts, 2 cash, 2 science points) gives
            // the key. Ores get key 3 by elimination, since the total is 9 and boosts and relics
            // are 0.
            grown[counts.AstronautCards == 4       ? 0
                  : counts.CashCards == 3          ? 1
                  : counts.SciencePointsCards == 3 ? 2
                                                   : 3]++;
        }
        EXPECT_EQ(grown.size(), 4u);
    }
}

class CrateDeckTest : public ::testing::Test
{
protected:
    CrateDeckTest()
    {
        common.SetRarity(RarityType::Common);
        rare.SetRarity(RarityType::Rare);
        epic.SetRarity(RarityType::Epic);
        legendary.SetRarity(RarityType::Legendary);
        superLegendary.SetRarity(RarityType::SuperLegendary);
        config.SetAstronauts({&common, &rare, &epic, &legendary, &superLegendary});
        for (int i = 0; i < 5; ++i)
        {
            // States match the configured astronauts by position: index 1 is the state of `rare`,
            // as the rarity test expects.
            state.Astronauts.push_back(std::make_unique<Dravik::State::AstronautState>());
        }
        crate.SetAstronauts({{RarityType::Rare, 1.0f}, {RarityType::Common, 0.7f}, {RarityType::Epic, 0.0f}});
        crate.SetOres({1000, 800});
        crate.SetCash({5.0f, 1.0f, 20.0f, 10.0f});
        crate.SetSciencePoints({3, 1, 9, 7});
    }

    void OwnOres(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // Each state points into `ores`, which has three elements, so `count` must not exceed
            // 3. Entries are appended; a test that calls this repeatedly clears the list first.
            state.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&ores[i]));
        }
    }

    std::vector<CrateCardSetup> Compose(CrateCardCounts counts, std::uint32_t seed = 1)
    {
        engine::Random random(seed);
        // The next call replaces the member, so one deck's candidates must be read before another
        // deck is composed.
        candidates = CrateDeck::SortCandidates(config, state);
        return CrateDeck::Compose(counts, crate, candidates, state, random);
    }

    Dravik::Data::Astronauts::CommonAstronaut common;
    Dravik::Data::Astronauts::RareAstronaut rare;
    Dravik::Data::Astronauts::EpicAstronaut epic;
    Dravik::Data::Astronauts::LegendaryAstronaut legendary;
    Dravik::Data::Astronauts::SuperLegendaryAstronaut superLegendary;
    Dravik::Data::GameConfig config;
    Dravik::State::GameState state;
    Dravik::Data::OreData ores[3];
    CrateData crate;
    CrateDeck::Candidates candidates; // the cards point into it
};

TEST_F(CrateDeckTest, KindsComeInOrderWithTheirRanges)
{
    OwnOres(1);
    CrateCardCounts counts;
    counts.BoostCards = 1;
    counts.RelicCards = 1;
    const auto deck = Compose(counts);
    std::vector<CrateCardKind> kinds;
    for (const auto& card : deck)
    {
        kinds.push_back(card.kind);
    }
    using K = CrateCardKind;
    // The default counts give 3 astronauts, 1 ore, 2 science points and 2 cash; with the relic and
    // the boost added this makes 10 cards.
    EXPECT_EQ(kinds, (std::vector<K>{K::Astronaut, K::Astronaut, K::Astronaut, K::Relics, K::Ores, K::SciencePoints,
                                     K::SciencePoints, K::Cash, K::Cash, K::Boost}));
    // Of each pair of science or cash cards, the first (indexes 5 and 7) is the high one.
    EXPECT_TRUE(deck[5].highValue);
    EXPECT_FALSE(deck[6].highValue);
    EXPECT_TRUE(deck[7].highValue);
    EXPECT_FALSE(deck[8].highValue);
    EXPECT_EQ(deck[4].ores.min, 800) << "a reversed remote range is ordered";
    EXPECT_EQ(deck[4].ores.max, 1000);
    EXPECT_LE(deck[7].cash.minLow, deck[7].cash.maxLow);
    EXPECT_LE(deck[7].cash.minHigh, deck[7].cash.maxHigh);
    EXPECT_LE(deck[5].sciencePoints.minLow, deck[5].sciencePoints.maxLow);
}

TEST_F(CrateDeckTest, AstronautRaritiesUseCertainEntriesOnceThenDraw)
{
    CrateCardCounts counts;
    int commonCards = 0;
    int drawn = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed)
    {
        const auto deck = Compose(counts, seed);
        // Rare has chance 1, so it takes the first card on every seed and is then used up.
        ASSERT_EQ(deck[0].rarity, RarityType::Rare);
        ASSERT_EQ(deck[0].candidates->size(), 1u);
        EXPECT_EQ((*deck[0].candidates)[0], state.Astronauts[1].get());
        for (int i = 1; i < 3; ++i)
        {
            ASSERT_TRUE(deck[i].rarity == RarityType::Common || deck[i].rarity == RarityType::Epic);
            commonCards += deck[i].rarity == RarityType::Common;
            ++drawn;
        }
    }
    // 300 decks with two drawn cards each give 600 samples. Common's chance is 0.7, which puts the
    // share near 0.7 with a deviation of about 0.02, so the bounds leave some four deviations on
    // either side.
    const double share = static_cast<double>(commonCards) / drawn;
    EXPECT_GT(share, 0.62);
    EXPECT_LT(share, 0.78);
}

TEST_F(CrateDeckTest, RarityTableShorterThanTheCardsUsesItsLastEntry)
{
    crate.SetAstronauts({{RarityType::Legendary, 1.0f}});
    const auto deck = Compose(CrateCardCounts{});
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(deck[i].rarity, RarityType::Legendary);
    }
    // An empty table has no last entry to repeat, and the card falls back to Common.
    crate.SetAstronauts({});
    EXPECT_EQ(Compose(CrateCardCounts{})[0].rarity, RarityType::Common);
}

TEST_F(CrateDeckTest, OreCardsCarryTheLatestOwnedOresDownward)
{
    struct Case
    {
        int owned;
        std::vector<int> expected; // ore indexes, one per ore card
    };
    // With three owned, the cards take index 2, then 1. With one, the second card repeats index 0.
    // With none, no ore card is dealt although two were asked for.
    const Case cases[] = {{3, {2, 1}}, {1, {0, 0}}, {0, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.owned);
        state.Resources.Ores.clear();
        OwnOres(c.owned);
        CrateCardCounts counts;
        counts.OresCards = 2;
        std::vector<int> got;
        for (const auto& card : Compose(counts))
        {
            if (card.kind == CrateCardKind::Ores)
            {
                got.push_back(static_cast<int>(card.ore - ores));
            }
        }
        EXPECT_EQ(got, c.expected);
    }
}

TEST_F(CrateDeckTest, ShuffleKeepsEveryCardAndReportsEachMove)
{
    std::vector<int> deck{0, 1, 2, 3, 4, 5, 6, 7, 8};
    engine::Random random(11);
    int moves = 0;
    CrateDeck::Shuffle<int>(deck, random,
                            [&](int& card, int position)
                            {
                                ++moves;
                                EXPECT_EQ(deck[position], card) << "the reported position is where the card now is";
                            });
    // Sorting a copy shows that no card was lost or doubled, and keeps the shuffled order for the
    // next check.
    std::vector<int> sorted = deck;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_NE(deck, sorted) << "seed 11 moves something";
    EXPECT_EQ(moves, 9);
}
} // namespace
