/*
 * Steps an engine through a test driver and checks the results from outside. Advancing turns a
 * span of seconds into frames and moves the driver's clock by the same span. Node lookup by path
 * needs a booted scene and also reaches nodes moved to the persistent scene.
 */
#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"

#include <chrono>
#include <gtest/gtest.h>

namespace
{
TEST(DriverTest, AdvanceRunsWholeFramesOfTheFixedDeltaAndMovesTheClock)
{
    struct Case
    {
        double delta;
        double seconds;
        std::int64_t frames;
        float lastDelta;
    };
    // A span that is not a multiple of the delta ends in a shorter frame: 0.6 s at 0.25 runs 0.25,
    // 0.25 and 0.1, so three frames with a last delta of 0.1. Zero seconds runs no frame.
    const Case cases[] = {
        {1.0 / 60.0, 1.0, 60, 1.0f / 60.0f},
        {0.25, 1.0, 4, 0.25f},
        {0.25, 0.6, 3, 0.1f},
        {0.25, 0.0, 0, 0.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.seconds << " s at " << test.delta);
        engine::testing::Driver driver(test.delta);
        auto utcBefore = driver.Clock().UtcNow();
        driver.Advance(test.seconds);
        const engine::Time& time = driver.GetEngine().GetTime();
        EXPECT_EQ(time.FrameCount(), test.frames);
        EXPECT_NEAR(time.UnscaledTimeSinceStart(), test.seconds, 1e-9);
        EXPECT_NEAR(time.UnscaledDeltaTime(), test.lastDelta, 1e-6);
        std::chrono::duration<double> moved = driver.Clock().UtcNow() - utcBefore;
        EXPECT_NEAR(moved.count(), test.seconds, 1e-6);
    }
}

TEST(DriverTest, FindLooksInTheCurrentThenThePersistentScene)
{
    engine::testing::Driver driver;
    driver.Boot([](engine::Scene& scene) { scene.CreateNode("Ui").AddChild("Hud").AddChild("Cash"); });
    // Created in the current scene and then moved out of it, so finding it afterwards shows that
    // the lookup goes on to the persistent scene.
    engine::Node& kept = driver.GetScene().CreateNode("Remote");
    driver.GetEngine().Scenes().DontDestroyOnLoad(kept);
    EXPECT_EQ(driver.Find("Ui/Hud/Cash"), driver.GetScene().Root(0).Find("Hud/Cash"));
    EXPECT_EQ(driver.Find("Remote"), &kept);
    // The same missing path gives null from Find but throws from Get.
    EXPECT_EQ(driver.Find("Ui/Nope"), nullptr);
    EXPECT_THROW(driver.Get("Ui/Nope"), engine::MissingKeyError);
    EXPECT_THROW(driver.Boot("Unregistered"), engine::MissingKeyError);
    EXPECT_THROW(driver.SetFrameDelta(0.0), engine::InvalidArgumentError);
}
} // namespace
