/*
 * Covers the rules for astronauts: which data records are accepted, what a promotion costs and
 * when owning a card collects an astronaut. The data test reads small JSON records directly. The
 * rules tests build on the tiny game, giving each of its astronauts a state in a shared game
 * state, and then compare levels, cards and science points before and after. Promotions are asked
 * for by a direct call, while collecting is set off by the event of a card gain.
 */
#include "engine/assets/field_reader.h"
#include "engine/core/errors.h"
#include "framework/services/service_locator.h"
#include "game/astronauts/astronaut_rules.h"
#include "game/data/astronauts/common_astronaut.h"
#include "game/state/astronaut_state.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
using Dravik::Core::AstronautRules;
using Dravik::State::AstronautState;
using Promotion = AstronautRules::Promotion;

TEST(AstronautDataTest, ARecordWithoutTraitsIsRefused)
{
    struct Case
    {
        const char* name;
        nlohmann::ordered_json json;
        bool refused;
    };
    // A missing list and an empty one are separate cases because they take different ways through
    // the reader, yet both leave the astronaut without a trait and must end in a DataError.
    const Case cases[] = {
        {"no trait list", {{"_name", "A"}}, true},
        {"an empty list", {{"_name", "A"}, {"_traitData", nlohmann::ordered_json::array()}}, true},
        {"one trait", {{"_name", "A"}, {"_traitData", {{{"_trait", "CargoSize"}}}}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Dravik::Data::Astronauts::CommonAstronaut astronaut;
        if (c.refused)
        {
            EXPECT_THROW(astronaut.Read(engine::FieldReader(c.json, "astronauts.json")), engine::DataError);
        }
        else
        {
            EXPECT_NO_THROW(astronaut.Read(engine::FieldReader(c.json, "astronauts.json")));
        }
    }
}

// The tiny game's table: level 2 costs 3 cards, level 3 5 cards; points are set per case.
class AstronautRulesTest : public ::testing::Test
{
protected:
    AstronautRulesTest()
    {
        // Rows belong to levels 1 to 3. The second number is the price in cards and the third the
        // price in science points for reaching that level, so level 2 takes 3 cards and 10 points,
        // and level 3 takes 5 cards and 20 points.
        game.config.SetAstronautUpgradeConfig({{1, 0, 0}, {2, 3, 10}, {4, 5, 20}});
        tiny::TinyGame::Registry().RegisterInstance<Dravik::State::GameState>(&state);
        for (auto* data : game.Astronauts())
        {
            state.Astronauts.push_back(std::make_unique<AstronautState>(data));
        }
    }
    AstronautState& Miner() { return *state.Astronauts[0]; }

    tiny::TinyGame game;
    // Its astronaut states are built from data that belongs to the game, so it is declared after
    // the game and destroyed before it.
    Dravik::State::GameState state;
};

TEST_F(AstronautRulesTest, PromotionChecksPointsAndCardsBeforeSpendingEither)
{
    struct Case
    {
        const char* name;
        int level;
        int cards;
        float points;
        Promotion result;
        int levelAfter;
        int cardsAfter;
        float pointsAfter;
    };
    // With 4 cards and 12 points, a promotion to level 2 leaves 4 - 3 = 1 card and 12 - 10 = 2
    // points. If either is short, both stay untouched, so a refusal costs nothing. The second
    // level is paid with the exact amounts, which must be enough.
    const Case cases[] = {
        {"both enough", 1, 4, 12.0f, Promotion::Promoted, 2, 1, 2.0f},
        {"points short", 1, 4, 9.0f, Promotion::TooFewSciencePoints, 1, 4, 9.0f},
        {"cards short", 1, 2, 50.0f, Promotion::TooFewCards, 1, 2, 50.0f},
        {"second level", 2, 5, 20.0f, Promotion::Promoted, 3, 0, 0.0f},
        {"top level", 3, 99, 99.0f, Promotion::TopLevel, 3, 99, 99.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Miner().SetLevel(c.level);
        Miner().SetCardsOwned(c.cards);
        state.Wallet.SciencePoints = c.points;
        EXPECT_EQ(AstronautRules::Promote(state, Miner()), c.result);
        EXPECT_EQ(Miner().Level(), c.levelAfter);
        EXPECT_EQ(Miner().CardsOwned(), c.cardsAfter);
        EXPECT_FLOAT_EQ(state.Wallet.SciencePoints, c.pointsAfter);
    }
    // Relies on the last case, which left this astronaut at the top level. With no next level, the
    // next strength shown is the current one.
    EXPECT_EQ(AstronautRules::PromotionCost(Miner()), 0) << "nothing to pay at the top";
    EXPECT_FLOAT_EQ(AstronautRules::NextShownStrength(Miner()), AstronautRules::ShownStrength(Miner()));
}

TEST_F(AstronautRulesTest, ACardGainCollectsEveryAstronautThatOwnsACard)
{
    // Cards set this way do not run the collecting rule, so this astronaut stays uncollected until
    // another one gains a card.
    state.Astronauts[2]->SetCardsOwned(3); // given without the event
    state.Astronauts[1]->GainCards(1);
    EXPECT_TRUE(state.Astronauts[1]->Collected());
    // Collecting uses up one card: the single card gained goes to 0, and the 3 cards of the other
    // astronaut become 2.
    EXPECT_EQ(state.Astronauts[1]->CardsOwned(), 0);
    EXPECT_TRUE(state.Astronauts[2]->Collected()) << "the rule runs for every astronaut";
    EXPECT_EQ(state.Astronauts[2]->CardsOwned(), 2);
    EXPECT_FALSE(Miner().Collected());
    state.Astronauts[1]->GainCards(1);
    // Already collected, so the new card is kept instead of being used up again.
    EXPECT_EQ(state.Astronauts[1]->CardsOwned(), 1) << "collected once";
}
} // namespace
