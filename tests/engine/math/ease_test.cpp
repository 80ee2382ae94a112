/*
 * Checks every easing function against one table of reference values, then against rules that hold
 * between the functions. The table also drives the endpoint and name tests, so a new row is
 * covered by all of these at once. Evaluate takes an ease and a time, and ParseEase and EaseName
 * convert between an ease and its text. Results may leave the range 0 to 1, as the Back and
 * Elastic rows show; only the time is clamped.
 */
#include "engine/math/ease.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
// Reference values from the classic (t, b, c, d) formulations with b = 0, c = 1, d = 1.
struct EaseCase
{
    Ease ease;
    // Serves as the trace label and as the exact text that EaseName and ParseEase must agree on.
    const char* name;
    double at[5]; // t = 0, 0.25, 0.5, 0.75, 1
};

// The Quad rows show the pattern at t = 0.25: In is 0.25 squared = 0.0625, Out is 1 - 0.75 squared
// = 0.4375, and InOut is 2 * 0.25 squared = 0.125.
constexpr EaseCase kCases[] = {
    {Ease::Linear, "Linear", {0, 0.25, 0.5, 0.75, 1}},
    {Ease::InSine, "InSine", {0, 0.07612047, 0.2928932, 0.6173166, 1}},
    {Ease::OutSine, "OutSine", {0, 0.3826834, 0.7071068, 0.9238795, 1}},
    {Ease::InOutSine, "InOutSine", {0, 0.1464466, 0.5, 0.8535534, 1}},
    {Ease::InQuad, "InQuad", {0, 0.0625, 0.25, 0.5625, 1}},
    {Ease::OutQuad, "OutQuad", {0, 0.4375, 0.75, 0.9375, 1}},
    {Ease::InOutQuad, "InOutQuad", {0, 0.125, 0.5, 0.875, 1}},
    {Ease::InCubic, "InCubic", {0, 0.015625, 0.125, 0.421875, 1}},
    {Ease::OutCubic, "OutCubic", {0, 0.578125, 0.875, 0.984375, 1}},
    {Ease::InOutCubic, "InOutCubic", {0, 0.0625, 0.5, 0.9375, 1}},
    {Ease::InQuart, "InQuart", {0, 0.00390625, 0.0625, 0.3164062, 1}},
    {Ease::OutQuart, "OutQuart", {0, 0.6835938, 0.9375, 0.9960938, 1}},
    {Ease::InOutQuart, "InOutQuart", {0, 0.03125, 0.5, 0.96875, 1}},
    {Ease::InQuint, "InQuint", {0, 0.0009765625, 0.03125, 0.2373047, 1}},
    {Ease::OutQuint, "OutQuint", {0, 0.7626953, 0.96875, 0.9990234, 1}},
    {Ease::InOutQuint, "InOutQuint", {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InExpo, "InExpo", {0, 0.005524272, 0.03125, 0.1767767, 1}},
    {Ease::OutExpo, "OutExpo", {0, 0.8232233, 0.96875, 0.9944757, 1}},
    {Ease::InOutExpo, "InOutExpo", {0, 0.015625, 0.5, 0.984375, 1}},
    {Ease::InCirc, "InCirc", {0, 0.03175416, 0.1339746, 0.3385622, 1}},
    {Ease::OutCirc, "OutCirc", {0, 0.6614378, 0.8660254, 0.9682458, 1}},
    {Ease::InOutCirc, "InOutCirc", {0, 0.0669873, 0.5, 0.9330127, 1}},
    {Ease::InElastic, "InElastic", {0, -0.005524272, -0.015625, 0.08838835, 1}},
    {Ease::OutElastic, "OutElastic", {0, 0.9116117, 1.015625, 1.005524, 1}},
    {Ease::InOutElastic, "InOutElastic", {0, 0.01196944, 0.5, 0.9880306, 1}},
    {Ease::InBack, "InBack", {0, -0.06413656, -0.0876975, 0.1825903, 1}},
    {Ease::OutBack, "OutBack", {0, 0.8174097, 1.087697, 1.064137, 1}},
    {Ease::InOutBack, "InOutBack", {0, -0.09968184, 0.5, 1.099682, 1}},
    {Ease::InBounce, "InBounce", {0, 0.02734375, 0.234375, 0.5273438, 1}},
    {Ease::OutBounce, "OutBounce", {0, 0.4726562, 0.765625, 0.9726562, 1}},
    {Ease::InOutBounce, "InOutBounce", {0, 0.1171875, 0.5, 0.8828125, 1}},
};

TEST(Ease, EveryEaseMatchesReferenceValuesAtFixedPoints)
{
    // Compares counts only, so a missing row stops the build, but a row entered twice in place of
    // another would not.
    static_assert(std::size(kCases) == kEaseCount, "a new ease needs its reference row");
    constexpr float kTimes[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    for (const EaseCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 5; ++i)
        {
            // The references are rounded to about seven digits and Evaluate works from a float
            // time, so an exact match is not expected.
            EXPECT_NEAR(Evaluate(c.ease, kTimes[i]), c.at[i], 2e-6) << "t = " << kTimes[i];
        }
    }
}

TEST(Ease, EndpointsAreExactAndTimeOutsideIsClamped)
{
    for (const EaseCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // Exact on purpose: an animation must start and finish precisely on its end values. The
        // power of two behind the InExpo row, 2^(10(t - 1)), gives about 0.00098 at t = 0, so the
        // plain formula is not enough there.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(c.ease, 3.0f), 1.0f);
    }
}

TEST(Ease, OutIsTheMirrorOfInAndInOutJoinsTheirHalves)
{
    // Elastic is not listed because its halves do not split this way: InOut at 0.25 is 0.01196944,
    // while half of In at 0.5 is -0.0078125.
    const char* families[] = {"Sine", "Quad", "Cubic", "Quart", "Quint", "Expo", "Circ", "Back", "Bounce"};
    for (const char* family : families)
    {
        SCOPED_TRACE(family);
        Ease in = *ParseEase(std::string("In") + family);
        Ease out = *ParseEase(std::string("Out") + family);
        Ease inOut = *ParseEase(std::string("InOut") + family);
        for (float t : {0.1f, 0.3f, 0.45f, 0.6f, 0.9f})
        {
            // For Quad at t = 0.3, Out is 1 - 0.7 squared = 0.51.
            EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << "t = " << t;
            // The first half of InOut is In at double speed and half height. For Cubic at t = 0.3,
            // In at 0.6 is 0.216, and half of that is 0.108.
            if (t < 0.5f && std::string(family) != "Back")
            {
                // The back overshoot is scaled for the half curves, so only the power-like families split exactly.
                EXPECT_NEAR(Evaluate(inOut, t), Evaluate(in, 2.0f * t) / 2.0f, 1e-5f) << "t = " << t;
            }
        }
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreRejected)
{
    for (const EaseCase& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EaseName(c.ease), c.name);
        EXPECT_EQ(ParseEase(c.name), c.ease);
    }
    // Names match as a whole and by case: a trailing space, an added prefix or a bare "Out" is
    // rejected.
    for (const char* bad : {"", "outback", "OutBack ", "EaseOutBack", "Out"})
    {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseEase(bad), std::nullopt);
    }
}
} // namespace
} // namespace engine
