// The boost records inside a whole save: a save written while the records were kept as raw JSON
// (tests/fixtures/game/boosts_save.json: a running, an idle and a stale running boost) loads to typed values and is
// written back as it was read; a damaged record costs that record only.
#include "engine/core/log.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{
using namespace Dravik::State;
using tiny::TinyGame;

// Reads in binary mode so no line ending is translated, because the first test compares this text
// byte for byte with what the state writes. A file that can't be opened gives an empty string
// rather than an error, and that is why the first test checks for empty text before loading.
std::string FixtureSave()
{
    std::ifstream in(std::string(OREBIT_FIXTURES_DIR) + "/game/boosts_save.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The form a lost record takes when it is saved again. Its reference is an empty text because the
// record has no definition, matching the null Type checked after the load.
const Json NewRecord = {{"Reset", false}, {"Amount", 0}, {"Ticks", 0}, {"_boost", ""}};

TEST(SavedBoostRecordsTest, SaveFromBeforeTheTypedRecordsLoadsToItsValuesAndIsWrittenBackUnchanged)
{
    // Must exist before the load: its constructor registers the serializer that turns the saved
    // references into the addresses of its own boosts, and those addresses are compared below.
    TinyGame game;
    const std::string text = FixtureSave();
    ASSERT_FALSE(text.empty()) << "tests/fixtures/game/boosts_save.json is missing";
    std::unique_ptr<GameState> state = GameState::FromSaveText(text);

    ASSERT_TRUE(state->Boosts.has_value());
    ASSERT_EQ(state->Boosts->size(), 3u);
    const BoostState& running = *state->Boosts->at(0);
    EXPECT_EQ(running.Type, &game.minute);
    EXPECT_TRUE(running.Reset);
    EXPECT_EQ(running.Amount, 2);
    // Ten million ticks make a second, so this is 20 seconds of the 60 that the minute boost
    // lasts, and the timer still counts as active.
    EXPECT_EQ(running.Ticks, 200'000'000);
    EXPECT_TRUE(running.Active());
    const BoostState& idle = *state->Boosts->at(1);
    EXPECT_EQ(idle.Type, &game.hour);
    EXPECT_FALSE(idle.Reset);
    EXPECT_EQ(idle.Amount, 3);
    // The running flag alone decides this one: with Reset false the boost is idle whatever its
    // duration.
    EXPECT_FALSE(idle.Active());
    const BoostState& stale = *state->Boosts->at(2);
    EXPECT_EQ(stale.Type, &game.instant);
    EXPECT_TRUE(stale.Reset) << "stopping a timer past its time is the boost system's job, not the load's";
    // This is 99,900 seconds against a boost whose duration is 0, so Active() is false although
    // the saved running flag stays true.
    EXPECT_EQ(stale.Ticks, 999'000'000'000);
    EXPECT_FALSE(stale.Active());
    EXPECT_EQ(state->Rank, 2);

    // Comparing text rather than parsed values also catches a change in key order, spacing or
    // number format.
    EXPECT_EQ(state->ToSaveText(), text) << "written back byte for byte";
}

// The damage goes into the middle record, so the untouched neighbours on both sides show whether
// the list was shortened or shifted.
TEST(SavedBoostRecordsTest, DamagedRecordLoadsAsANewOneAndTheRestOfTheSaveSurvives)
{
    TinyGame game;
    const Json good = Json::parse(FixtureSave());
    struct Case
    {
        const char* name;
        std::function<void(Json&)> damage;
    };
    const Case cases[] = {
        {"null record", [](Json& j) { j["Boosts"][1] = nullptr; }},
        {"record that is a number", [](Json& j) { j["Boosts"][1] = 4; }},
        {"record that is a list",
         [](Json& j) {
             j["Boosts"][1] = Json::array({true, 3});
         }},
        {"text for the charges", [](Json& j) { j["Boosts"][1]["Amount"] = "three"; }},
        {"fraction for the ticks", [](Json& j) { j["Boosts"][1]["Ticks"] = 0.5; }},
        {"number for the running flag", [](Json& j) { j["Boosts"][1]["Reset"] = 1; }},
        {"number for the reference", [](Json& j) { j["Boosts"][1]["_boost"] = 2; }},
        {"reference of an unknown family", [](Json& j) { j["Boosts"][1]["_boost"] = "XID#2"; }},
        {"reference with an unreadable index", [](Json& j) { j["Boosts"][1]["_boost"] = "BID#two"; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a new copy, so the damage of one case can't leak into the next.
        Json damaged = good;
        c.damage(damaged);
        // Created before the load so that the warning is logged while the capture is alive.
        engine::LogCapture log;
        // Declared outside the macro because ASSERT_NO_THROW puts its statement in a scope of its
        // own, and the state is needed afterwards.
        std::unique_ptr<GameState> state;
        ASSERT_NO_THROW(state = GameState::FromSaveText(damaged.dump()));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Boosts record 1")) << "the lost record is named";

        ASSERT_TRUE(state->Boosts.has_value());
        ASSERT_EQ(state->Boosts->size(), 3u) << "the list keeps its places";
        EXPECT_EQ(state->Boosts->at(1)->Type, nullptr);
        const Json written = state->ToJson()["Boosts"];
        EXPECT_EQ(written[0], good["Boosts"][0]);
        EXPECT_EQ(written[1], NewRecord);
        EXPECT_EQ(written[2], good["Boosts"][2]);
        EXPECT_EQ(state->Rank, 2) << "the rest of the save is kept";
        EXPECT_EQ(state->Wallet.HardCurrency, 40.0f);
    }
}

// Here the list itself is unusable, so there are no places to keep and the optional stays empty
// instead of holding new records.
TEST(SavedBoostRecordsTest, MissingOrUnreadableListLoadsAsNoneForTheBoostSystemToCreate)
{
    TinyGame game;
    const Json good = Json::parse(FixtureSave());
    struct Case
    {
        const char* name;
        std::function<void(Json&)> damage;
        // False only for the null list, which is a valid saved value; a missing key or a wrong
        // type has to leave a warning.
        bool logged;
    };
    const Case cases[] = {
        {"null list (before the boost system)", [](Json& j) { j["Boosts"] = nullptr; }, false},
        {"missing list", [](Json& j) { j.erase("Boosts"); }, true},
        {"list that is a number", [](Json& j) { j["Boosts"] = 6; }, true},
        {"list that is an object", [](Json& j) { j["Boosts"] = j["Boosts"][0]; }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Json damaged = good;
        c.damage(damaged);
        engine::LogCapture log;
        std::unique_ptr<GameState> state;
        ASSERT_NO_THROW(state = GameState::FromSaveText(damaged.dump()));
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Boosts"), c.logged);
        EXPECT_FALSE(state->Boosts.has_value());
        // An absent list is written as null, the same value the first case loads without a
        // warning, so saving after a damaged load gives a save that loads quietly.
        EXPECT_TRUE(state->ToJson()["Boosts"].is_null());
        EXPECT_EQ(state->Rank, 2);
    }
}

TEST(BoostStateTest, ActiveWhileTheTimerRunsWithinTheDuration)
{
    tiny::Boost tenSeconds(10.0f, 0.0f);
    struct Case
    {
        const char* name;
        // False leaves the definition null, and Active() then has to answer false without a
        // duration to compare with.
        bool typed;
        bool reset;
        // Ten million per second, so the ten-second boost ends at 100'000'000. One tick less is
        // 9.9999999 seconds, and since floats just below 10 lie about 0.00000095 apart, that
        // rounds to 10.
        std::int64_t ticks;
        bool active;
    };
    const Case cases[] = {
        {"idle", true, false, 0, false},
        {"started", true, true, 0, true},
        {"a second before the end", true, true, 90'000'000, true},
        // Compared in single precision, as saved games expect: a tick short of the end already reads as the end.
        {"a tick before the end", true, true, 99'999'999, false},
        {"at the end", true, true, 100'000'000, false},
        {"no definition", false, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoostState boost;
        boost.Type = c.typed ? &tenSeconds : nullptr;
        boost.Reset = c.reset;
        boost.Ticks = c.ticks;
        EXPECT_EQ(boost.Active(), c.active);
    }
}

// Charges win over the price: with 3 left the text is the count in brackets, and only at 0 does
// the price of 25 appear, without decimals.
TEST(BoostStateTest, CostShowsChargesOrThePrice)
{
    tiny::Boost priced(0.0f, 25.0f);
    BoostState boost;
    boost.Type = &priced;
    boost.Amount = 3;
    EXPECT_EQ(boost.Cost(), "(3)");
    boost.Amount = 0;
    EXPECT_EQ(boost.Cost(), "25");
}
} // namespace
