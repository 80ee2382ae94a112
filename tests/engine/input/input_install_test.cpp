/*
 * Checks input that is installed into an engine: each frame updates it before a hook added later
 * in the same phase runs, and touches are timed by the engine's clock. Events are queued between
 * frames and show in the next one.
 */
#include "engine/core/engine.h"
#include "engine/core/manual_clock.h"
#include "engine/input/input.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{
TEST(InputInstallTest, InputIsUpdatedBeforeOtherEarlyHooksEachFrame)
{
    ManualClock clock;
    Engine engine(clock);
    Input& input = Input::Install(engine, std::make_unique<Input>());
    EXPECT_EQ(engine.Get<Input>(), &input);

    std::vector<int> seen;
    engine.AddFrameHook(FramePhase::BeforeUpdate,
                        [&seen](Engine& e) { seen.push_back(e.Require<Input>().TouchCount()); });
    input.Queue(RawInputEvent::FingerDown(1, {5, 5}));
    input.Queue(RawInputEvent::FingerUp(1, {5, 5}));
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);
    // The press shows in the first frame and the release in the second, still as a touch; the
    // third has none.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 0}));
    EXPECT_THROW(Input::Install(engine, nullptr), MissingArgumentError);
}

TEST(InputInstallTest, TouchesAreTimedOnTheEnginesClock)
{
    ManualClock clock;
    Engine engine(clock);
    Input& input = Input::Install(engine, std::make_unique<Input>());
    input.Queue(RawInputEvent::FingerDown(1, {5, 5}));
    engine.Frame(0.5); // a frame's length is not the clock: only the clock times the touch
    // Only this step lies between press and release, so the touch lasts 0.2 s although a frame of
    // 0.5 s ran meanwhile.
    clock.AdvanceSeconds(0.2);
    input.Queue(RawInputEvent::FingerUp(1, {5, 5}));
    engine.Frame(0.5);
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_NEAR(input.GetTouch(0).duration, 0.2f, 1e-4f);
}
} // namespace
} // namespace engine
