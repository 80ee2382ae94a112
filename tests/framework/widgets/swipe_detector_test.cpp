/*
 * Feeds scripted touches to a swipe detector and compares the swipes it reports with an expected
 * string, one letter for each event in the order raised. Path and Slowly turn points into strokes,
 * and Run plays them in a fresh scene, one stroke per frame. The same route can therefore be tried
 * as one jump or as many small moves, which gives different results.
 */
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "engine/ui/testing/ui_driver.h"
#include "framework/widgets/swipe_detector.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
// Collects both events in one string, so a single comparison covers their number, direction and
// order.
struct Tally
{
    std::string seen;
    void Left() { seen += "L"; }
    void Right() { seen += "R"; }
};

struct Stroke
{
    int finger;
    enum
    {
        Down,
        Move,
        Up
    } kind;
    glm::vec2 at;
};

class SwipeDetectorTest : public ::testing::Test
{
protected:
    // Each call boots its own driver and detector, so no touch or start point carries over from
    // one case to the next.
    std::string Run(const std::vector<Stroke>& strokes, bool onlyAfterRelease)
    {
        engine::testing::Driver driver;
        driver.Boot([](engine::Scene&) {});
        engine::testing::EnsureUi(driver);
        auto& detector = driver.GetScene().CreateNode("Crates").AddComponent<SwipeDetector>();
        detector.SetDetectSwipeOnlyAfterRelease(onlyAfterRelease);
        Tally tally;
        detector.LeftSwipeDetected.Subscribe<&Tally::Left>(&tally);
        detector.RightSwipeDetected.Subscribe<&Tally::Right>(&tally);
        driver.Step();
        for (const Stroke& stroke : strokes)
        {
            switch (stroke.kind)
            {
            case Stroke::Down:
                engine::testing::TouchDown(driver, stroke.finger, stroke.at);
                break;
            case Stroke::Move:
                engine::testing::TouchMove(driver, stroke.finger, stroke.at);
                break;
            case Stroke::Up:
                engine::testing::TouchUp(driver, stroke.finger, stroke.at);
                break;
            }
            // A step after each stroke puts down, move and up on separate frames; without it the
            // detector would not get to judge the moves one by one.
            driver.Step();
        }
        return tally.seen;
    }

    // One finger from `from` through each point, lifted at the last.
    static std::vector<Stroke> Path(glm::vec2 from, const std::vector<glm::vec2>& points)
    {
        std::vector<Stroke> strokes{{0, Stroke::Down, from}};
        for (glm::vec2 point : points)
        {
            strokes.push_back({0, Stroke::Move, point});
        }
        // With no points the finger lifts where it went down, which also avoids calling back() on
        // an empty vector.
        strokes.push_back({0, Stroke::Up, points.empty() ? from : points.back()});
        return strokes;
    }
    // The start itself is left out: a step of {1, 0} and a count of 65 give the points 1 to 65
    // pixels to the right of it.
    static std::vector<glm::vec2> Slowly(glm::vec2 from, glm::vec2 step, int count)
    {
        std::vector<glm::vec2> points;
        for (int i = 1; i <= count; ++i)
        {
            points.push_back(from + step * static_cast<float>(i));
        }
        return points;
    }
};

TEST_F(SwipeDetectorTest, HorizontalTravelRaisesOneEventPerThresholdAndVerticalRestarts)
{
    const glm::vec2 o{300.0f, 600.0f};
    struct Case
    {
        const char* what;
        std::vector<Stroke> strokes;
        bool onlyAfterRelease;
        const char* events;
    };
    // Travel must exceed 20 pixels, and an event makes the current point the new start. Moving 65
    // pixels one at a time therefore fires at 21, 42 and 63, while a single jump is judged once
    // and fires once. A mostly vertical move also resets the start: after going up 30, the next 25
    // to the right count alone, though measured from the first point they would still be mostly
    // vertical. In the last case the second finger moves 100 pixels left and must add no "L".
    const Case cases[] = {
        {"diagonal, mostly right", Path(o, {o + glm::vec2(30, 25)}), false, "R"},
        {"diagonal, mostly up", Path(o, {o + glm::vec2(25, 30)}), false, ""},
        {"exactly the threshold", Path(o, {o + glm::vec2(20, 0)}), false, ""},
        {"left", Path(o, {o + glm::vec2(-30, 5)}), false, "L"},
        {"65 pixels in one move", Path(o, {o + glm::vec2(65, 0)}), false, "R"},
        {"65 pixels slowly", Path(o, Slowly(o, {1, 0}, 65)), false, "RRR"},
        {"65 pixels slowly, judged at the lift", Path(o, Slowly(o, {1, 0}, 65)), true, "R"},
        {"up, then right from where it turned", Path(o, {o + glm::vec2(0, 30), o + glm::vec2(25, 30)}), false, "R"},
        {"a second finger does not move the first one's start",
         {{0, Stroke::Down, o},
          {1, Stroke::Down, o + glm::vec2(400, 0)},
          {0, Stroke::Move, o + glm::vec2(30, 0)},
          {1, Stroke::Move, o + glm::vec2(300, 0)},
          {1, Stroke::Up, o + glm::vec2(300, 0)},
          {0, Stroke::Up, o + glm::vec2(30, 0)}},
         false,
         "R"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Run(c.strokes, c.onlyAfterRelease), c.events);
    }
}
} // namespace
