/*
 * Checks how AnimationCurve evaluates its keys, keeps them ordered and reads them from JSON. A key
 * is written as time, value, in-tangent and out-tangent, the tangents being slopes in value per
 * unit of time. The evaluation tests compare sampled times with values worked out by hand or by a
 * separate Hermite formula. The JSON tests compare whole key lists for good input, and for bad
 * input the field path inside the DataError message.
 */
#include "engine/core/errors.h"
#include "engine/math/animation_curve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
using nlohmann::json;

TEST(AnimationCurve, EmptyCurveIsZeroAndOneKeyIsItsValueEverywhere)
{
    AnimationCurve empty;
    // The tangents are not zero, so a curve that extended its end slopes instead of holding the
    // value would fail.
    AnimationCurve single({{2.0f, 7.5f, 3.0f, -3.0f}});
    for (float t : {-10.0f, 0.0f, 2.0f, 100.0f})
    {
        SCOPED_TRACE(t);
        EXPECT_EQ(empty.Evaluate(t), 0.0f);
        EXPECT_EQ(single.Evaluate(t), 7.5f);
    }
}

TEST(AnimationCurve, EvaluatesCubicHermiteBetweenKeysAndHoldsEndValuesOutside)
{
    // Keys (1, 2) out-slope 4 and (3, 6) in-slope -2: span 2, so the Hermite tangents are 8 and -4.
    AnimationCurve curve({{3.0f, 6.0f, -2.0f, 0.0f}, {1.0f, 2.0f, 0.0f, 4.0f}}); // given out of order on purpose
    auto hermite = [](float s)
    {
        // The basis works on s from 0 to 1, so each slope is multiplied by the span of 2 before it
        // is weighted. At s = 0.5 the sum is 1 + 1 + 3 + 0.5 = 5.5.
        float h00 = 2 * s * s * s - 3 * s * s + 1, h10 = s * s * s - 2 * s * s + s;
        float h01 = -2 * s * s * s + 3 * s * s, h11 = s * s * s - s * s;
        return h00 * 2.0f + h10 * 8.0f + h01 * 6.0f + h11 * -4.0f;
    };
    struct Case
    {
        float time;
        float expected;
    } cases[] = {
        {0.0f, 2.0f},           {1.0f, 2.0f}, {1.5f, hermite(0.25f)}, {2.0f, hermite(0.5f)}, // 5.5 at the middle
        {2.9f, hermite(0.95f)}, {3.0f, 6.0f}, {42.0f, 6.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
    }
    // A plain number, so the check does not rest on the lambda alone.
    EXPECT_NEAR(curve.Evaluate(2.0f), 5.5f, 1e-5f);
}

TEST(AnimationCurve, PicksTheSegmentOfTheTimeAmongManyKeys)
{
    // Neighbouring segments differ in slope and length, so picking the wrong one shows. Time 3 is
    // halfway through the last segment, from 10 down to 0, and gives 5.
    AnimationCurve curve = AnimationCurve::Linear({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 10.0f}, {4.0f, 0.0f}});
    struct Case
    {
        float time;
        float expected;
    } cases[] = {{0.5f, 5.0f}, {1.0f, 10.0f}, {1.5f, 10.0f}, {3.0f, 5.0f}, {3.5f, 2.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, AddKeyKeepsOrderAndReplacesAKeyAtTheSameTime)
{
    AnimationCurve curve;
    // AddKey returns the index where the key ended up. Time 0 goes in front of time 1, and the
    // second key at time 1 overwrites the first at index 1, so the length stays 2.
    EXPECT_EQ(curve.AddKey({1.0f, 1.0f, 0.0f, 0.0f}), 0u);
    EXPECT_EQ(curve.AddKey({0.0f, 5.0f, 0.0f, 0.0f}), 0u);
    EXPECT_EQ(curve.AddKey({1.0f, 9.0f, 0.0f, 0.0f}), 1u);
    ASSERT_EQ(curve.Length(), 2u);
    EXPECT_EQ(curve.Keys()[0].value, 5.0f);
    EXPECT_EQ(curve.Keys()[1].value, 9.0f);
}

TEST(AnimationCurve, ReadsEveryJsonForm)
{
    // Tangents left out of the object form become 0. The linear form derives them from the
    // neighbours: from (0, 0) to (2, 4) the slope is 4 / 2 = 2, then 0 on the flat part, and an
    // end key uses its one slope on both sides.
    struct Case
    {
        const char* text;
        std::vector<Keyframe> keys;
    } cases[] = {
        {R"([{"time": 0, "value": 1, "inTangent": 2, "outTangent": 3}, {"time": 1.5, "value": -1}])",
         {{0, 1, 2, 3}, {1.5f, -1, 0, 0}}},
        {R"([[0, 1, 2, 3], [2, 4, 5, 6]])", {{0, 1, 2, 3}, {2, 4, 5, 6}}},
        {R"({"keys": [[0, 0, 0, 0]]})", {{0, 0, 0, 0}}},
        {R"({"linear": [[0, 0], [2, 4], [3, 4]]})", {{0, 0, 2, 2}, {2, 4, 2, 0}, {3, 4, 0, 0}}},
        {R"([])", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AnimationCurve::FromJson(json::parse(c.text)).Keys(), c.keys);
    }
}

TEST(AnimationCurve, BadJsonThrowsDataErrorNamingTheField)
{
    // Times must strictly increase in JSON: a repeated time is an error here, while AddKey
    // replaces the key. 1e300 fits a double but not a float, hence the range error.
    struct Case
    {
        const char* text;
        const char* fieldInMessage;
    } cases[] = {
        {R"("steep")", "_up: expected an array"},
        {R"([{"time": 0}])", "_up[0].value: missing"},
        {R"([{"time": 0, "value": 1, "intangent": 1}])", "_up[0].intangent: unknown field"},
        {R"([{"time": "0", "value": 1}])", "_up[0].time: expected a number"},
        {R"([[0, 1, 2]])", "_up[0]: expected [time, value, inTangent, outTangent]"},
        {R"([[0, 1, 2, null]])", "_up[0][3]: expected a number"},
        {R"([[0, 0, 0, 0], [1, 0, 0, 0], [1, 2, 0, 0]])", "_up[2].time: must be greater"},
        {R"({"keys": [], "linear": []})", "_up: expected exactly one"},
        {R"({"linear": [[0, 0], [0.5]]})", "_up.linear[1]: expected [time, value]"},
        {R"({"linear": [[1, 0], [0, 1]]})", "_up.linear[1].time: must be greater"},
        {R"([[0, 1e300, 0, 0]])", "_up[0][1]: number out of range"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        try
        {
            // The second argument is the root of the path that the messages report.
            AnimationCurve::FromJson(json::parse(c.text), "_up");
            ADD_FAILURE() << "no error";
        }
        catch (const DataError& error)
        {
            EXPECT_THAT(error.what(), testing::HasSubstr(c.fieldInMessage));
        }
    }
}
} // namespace
} // namespace engine
