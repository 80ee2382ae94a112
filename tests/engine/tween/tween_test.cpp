/*
 * Steps a booted engine frame by frame and compares node transforms, callbacks and handle states
 * with values worked out for each frame. Tweens are created on scene nodes and advance when the
 * driver steps; a sequence takes tweens over and plays them on its own timeline. The later tests
 * cover killing, destroyed targets, routines that await a tween, the punch and shake effects, and
 * the calls that must be refused.
 */
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/math/animation_curve.h"
#include "engine/testing/driver.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_runner.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace engine
{
namespace
{
// Frames of a quarter second keep every tween time exact in binary.
class TweenTest : public ::testing::Test
{
protected:
    TweenTest()
    {
        driver.Boot(
            [this](Scene& scene)
            {
                target = &scene.CreateNode("Target");
                other = &scene.CreateNode("Other");
            });
    }

    float X() const { return target->LocalPosition().x; }

    testing::Driver driver{0.25};
    Node* target = nullptr;
    Node* other = nullptr;
};

TEST_F(TweenTest, ReachesTheTargetAtItsDurationAndCompletesOnce)
{
    int completions = 0;
    TweenHandle tween =
        TweenLocalPosition(*target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Four units in one second at a quarter second per frame make one unit per frame.
    float expected[] = {1, 2, 3, 4};
    for (float x : expected)
    {
        EXPECT_TRUE(tween.IsPlaying());
        driver.Step();
        EXPECT_FLOAT_EQ(X(), x);
    }
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsDone());
    // Frames after the end must neither move the node nor report completion a second time.
    driver.Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 4.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds)
{
    // The delay takes two frames. The node is then at 2, so the move covers 2 to 4 and is at 3
    // after half a second.
    TweenHandle tween = TweenLocalPosition(*target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    driver.Step();
    target->SetLocalPosition({2, 0, 0}); // moved during the delay: the tween starts from here
    driver.Step();
    EXPECT_FLOAT_EQ(X(), 2.0f);
    driver.Step(2); // 0.5 s into the move
    EXPECT_FLOAT_EQ(X(), 3.0f);
    driver.Step(2);
    EXPECT_FLOAT_EQ(X(), 4.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, LoopsEndOnTheRightSideAndYoyoRunsBack)
{
    struct Case
    {
        int loops;
        LoopType type;
        // The last entry is a frame after the end, where the value must hold. A loop's end is
        // shown before the next loop begins: Restart gives 4 and then 1, never 0. With Yoyo an
        // even number of loops ends at the start, an odd one at the target.
        std::vector<float> xs; // each frame, from 0 toward 4 over 1 s
    } cases[] = {
        {2, LoopType::Restart, {1, 2, 3, 4, 1, 2, 3, 4, 4}},
        {2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}},
        {3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        // The tween starts from the node's current position, so the end of the case before must be
        // undone first.
        target->SetLocalPosition({0, 0, 0});
        int completions = 0;
        TweenHandle tween = TweenLocalPosition(*target, {4, 0, 0}, 1.0f)
                                .SetEase(Ease::Linear)
                                .SetLoops(c.loops, c.type)
                                .OnComplete([&] { ++completions; });
        for (size_t i = 0; i < c.xs.size(); ++i)
        {
            driver.Step();
            EXPECT_FLOAT_EQ(X(), c.xs[i]) << "frame " << i + 1;
        }
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsKeepPlayingUntilCompletedOrKilled)
{
    int completions = 0;
    // One pass takes two frames, so the scale visits 1, 1.5 and 2 and nothing else. The set of
    // values seen over 400 frames would gain entries if the times drifted.
    TweenHandle yoyo = TweenLocalScale(*target, 2.0f, 0.5f)
                           .SetEase(Ease::Linear)
                           .SetLoops(-1, LoopType::Yoyo)
                           .OnComplete([&] { ++completions; });
    TweenHandle restart = TweenLocalPosition(*other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
    std::set<float> seen;
    for (int i = 0; i < 400; ++i)
    {
        driver.Step();
        seen.insert(target->LocalScale().x);
        ASSERT_GE(target->LocalScale().x, 1.0f);
        ASSERT_LE(target->LocalScale().x, 2.0f);
    }
    EXPECT_EQ(seen, (std::set<float>{1.0f, 1.5f, 2.0f}));
    EXPECT_TRUE(yoyo.IsPlaying());
    EXPECT_FLOAT_EQ(other->LocalPosition().x, 4.0f); // 400 frames = 100 whole loops: at a loop end
    // An endless tween has no last loop; completing it by hand puts the node at the target value
    // and calls the callback once.
    yoyo.Complete();
    EXPECT_TRUE(yoyo.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(target->LocalScale().x, 2.0f);
    restart.Kill();
    EXPECT_TRUE(restart.IsKilled());
}

TEST_F(TweenTest, FromRelativeCurveAndUnscaledTime)
{
    target->SetLocalPosition({5, 0, 0});
    // From swaps the ends: the node jumps to 1 and moves back to the 5 it had when the tween was
    // made, passing 3 halfway.
    TweenHandle from = TweenLocalPosition(*target, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).From();
    EXPECT_FLOAT_EQ(X(), 1.0f); // jumps to the given value at once
    driver.Step(2);
    EXPECT_FLOAT_EQ(X(), 3.0f);
    driver.Step(2);
    EXPECT_FLOAT_EQ(X(), 5.0f);

    other->SetLocalPosition({0, 10, 0});
    // The target is an offset here, 10 + 2 = 12. No ease is set, so only the end value is checked.
    TweenLocalPosition(*other, {0, 2, 0}, 0.5f).SetRelative();
    driver.Step(2);
    EXPECT_FLOAT_EQ(other->LocalPosition().y, 12.0f);

    AnimationCurve steep = AnimationCurve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
    // After a quarter of the time the curve gives 0.5, so the scale is halfway from 1 to 3.
    TweenLocalScale(*target, 3.0f, 1.0f).SetEase(steep);
    driver.Step();
    EXPECT_FLOAT_EQ(target->LocalScale().y, 2.0f); // curve at 0.25 is 0.5

    // With time stopped, the first tween must stay where it is while the unscaled one covers half
    // of its 4 units in two frames.
    driver.GetEngine().GetTime().SetTimeScale(0.0f);
    TweenHandle scaled = TweenLocalPosition(*other, {0, 0, 4}, 1.0f).SetEase(Ease::Linear);
    TweenHandle real = TweenLocalPosition(*target, {0, 0, 4}, 1.0f).SetEase(Ease::Linear).SetUnscaledTime();
    driver.Step(2);
    EXPECT_FLOAT_EQ(other->LocalPosition().z, 0.0f);
    EXPECT_FLOAT_EQ(target->LocalPosition().z, 2.0f);
}

TEST_F(TweenTest, SequencePlacesAppendJoinInsertIntervalsAndCallbacks)
{
    std::vector<std::pair<const char*, double>> events;
    auto now = [&] { return driver.GetEngine().GetTime().TimeSinceStart(); };
    Sequence sequence = TweenRunner::For(driver.GetEngine()).CreateSequence();
    // Append starts at the current end of the sequence, Join together with the tween appended
    // before it, and Insert at an absolute time without moving that end. The duration therefore
    // stays at 1 + 0.5 + 0.5 = 2.
    sequence
        .Append(TweenLocalPosition(*target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear)) // 0 .. 1
        .Join(TweenLocalScale(*target, 3.0f, 0.5f).SetEase(Ease::Linear))           // 0 .. 0.5
        .AppendInterval(0.5f)                                                       // 1 .. 1.5
        .AppendCallback([&] { events.emplace_back("callback", now()); })            // 1.5
        .Append(TweenLocalPosition(*target, {0, 0, 0}, 0.5f)                        // 1.5 .. 2, from x = 4
                    .SetEase(Ease::Linear)
                    .OnComplete([&] { events.emplace_back("back", now()); }))
        .Insert(0.25f, TweenLocalPosition(*other, {0, 2, 0}, 0.5f).SetEase(Ease::Linear)); // 0.25 .. 0.75
    sequence.OnComplete([&] { events.emplace_back("done", now()); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);

    // Frame 2 is at 0.5 s: x is at 2, the scale has just finished, and the inserted move has run
    // 0.25 of its 0.5 s, giving 1. The move back reads its start when its turn comes, so it runs
    // from 4 although the node was at 0 when it was created.
    struct Frame
    {
        float x, scale, otherY;
    } frames[] = {
        {1, 2, 0}, {2, 3, 1}, {3, 3, 2}, {4, 3, 2}, {4, 3, 2}, {4, 3, 2}, {2, 3, 2}, {0, 3, 2}, {0, 3, 2},
    };
    for (size_t i = 0; i < std::size(frames); ++i)
    {
        SCOPED_TRACE(::testing::Message() << "frame " << i + 1);
        driver.Step();
        EXPECT_FLOAT_EQ(X(), frames[i].x);
        EXPECT_FLOAT_EQ(target->LocalScale().x, frames[i].scale);
        EXPECT_FLOAT_EQ(other->LocalPosition().y, frames[i].otherY);
    }
    // The last child and the sequence end in the same frame, and the child's callback must come
    // first.
    std::vector<std::pair<const char*, double>> expected = {{"callback", 1.5}, {"back", 2.0}, {"done", 2.0}};
    ASSERT_EQ(events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_STREQ(events[i].first, expected[i].first);
        EXPECT_DOUBLE_EQ(events[i].second, expected[i].second);
    }
}

TEST_F(TweenTest, RestartingSequenceLoopsReplayChildrenAndCallbacks)
{
    int calls = 0;
    Sequence sequence = TweenRunner::For(driver.GetEngine()).CreateSequence();
    sequence.Append(TweenLocalPosition(*target, {2, 0, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; });
    sequence.SetLoops(3);
    std::vector<float> xs;
    for (int i = 0; i < 7; ++i)
    {
        driver.Step();
        xs.push_back(X());
    }
    // Each loop replays the child from 0, not from the 2 where the previous loop left the node.
    // The seventh frame lies after the end and holds the value.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 1, 2, 1, 2, 2}));
    // The callback sits exactly at the end of a loop, where a restart could skip it or fire it
    // twice; three loops must give three calls.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(TweenTest, KillByHandleAndByTargetStopWithoutCompletion)
{
    int completions = 0;
    auto count = [&] { ++completions; };
    TweenHandle killed = TweenLocalPosition(*target, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    driver.Step();
    killed.Kill();
    driver.Step(8);
    // The node stays where the one played frame left it, neither going back to the start nor on to
    // the target.
    EXPECT_FLOAT_EQ(X(), 1.0f);
    EXPECT_TRUE(killed.IsKilled());
    EXPECT_FALSE(killed.IsComplete());

    TweenHandle a = TweenLocalScale(*target, 2.0f, 1.0f).OnComplete(count);
    TweenHandle b = TweenLocalRotation(*target, FromEulerDegrees({0, 90, 0}), 1.0f).OnComplete(count);
    Sequence holding = TweenRunner::For(driver.GetEngine()).CreateSequence();
    // Only the second child moves the target, yet killing by target has to end the sequence as a
    // whole.
    holding.Append(TweenLocalPosition(*other, {1, 0, 0}, 0.5f)).Append(TweenLocalPosition(*target, {9, 0, 0}, 0.5f));
    TweenHandle spared = TweenLocalPosition(*other, {0, 0, 3}, 1.0f).OnComplete(count);
    // The three are a, b and the sequence, which counts once. The tween killed above has already
    // ended, and the spared one belongs to the other node.
    EXPECT_EQ(TweenRunner::For(driver.GetEngine()).KillTweensOf(*target), 3);
    EXPECT_TRUE(a.IsKilled() && b.IsKilled() && holding.IsKilled());
    driver.Step(8);
    EXPECT_TRUE(spared.IsComplete());
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(X(), 1.0f);

    TweenHandle completed = TweenLocalPosition(*target, {7, 0, 0}, 1.0f).OnComplete(count);
    // The second argument completes the tweens instead of just stopping them: the node jumps to 7
    // and the callback runs.
    TweenRunner::For(driver.GetEngine()).KillTweensOf(*target, true);
    EXPECT_FLOAT_EQ(X(), 7.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAndSequencesSkipIt)
{
    int completions = 0;
    TweenHandle tween = TweenLocalPosition(*target, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    Sequence sequence = TweenRunner::For(driver.GetEngine()).CreateSequence();
    // The first child loses its node halfway through. The sequence must pass over it and still
    // play the second child to its end.
    sequence.Append(TweenLocalScale(*target, 2.0f, 0.5f)).Append(TweenLocalPosition(*other, {0, 4, 0}, 0.5f));
    driver.Step();
    Destroy(*target);
    driver.Step(); // destroyed at the end of this frame
    driver.Step(8);
    EXPECT_TRUE(tween.IsKilled());
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(sequence.IsComplete());
    EXPECT_FLOAT_EQ(other->LocalPosition().y, 4.0f);
    // The handle outlives its tween, and calls on it must be harmless, chained ones included.
    EXPECT_NO_THROW(tween.SetEase(Ease::InBack).Kill());
}

// The handle is taken by value, so the coroutine keeps its own copy across the suspension. The
// engine and resumedAt are references and must live until the routine has resumed.
FrameRoutine AwaitTween(TweenHandle tween, Engine& engine, std::int64_t& resumedAt)
{
    co_await tween;
    resumedAt = engine.GetTime().FrameCount();
}

TEST_F(TweenTest, ARoutineAwaitingATweenGoesOnAfterItCompletesOrIsKilled)
{
    // -1 means not reached yet, since frame counts are never negative here.
    std::int64_t afterComplete = -1;
    std::int64_t afterKill = -1;
    std::int64_t completedAt = -1;
    TweenHandle finishing = TweenLocalPosition(*target, {4, 0, 0}, 0.5f)
                                .OnComplete([&] { completedAt = driver.GetEngine().GetTime().FrameCount(); });
    TweenHandle killed = TweenLocalPosition(*other, {4, 0, 0}, 5.0f);
    target->StartRoutine(AwaitTween(finishing, driver.GetEngine(), afterComplete));
    other->StartRoutine(AwaitTween(killed, driver.GetEngine(), afterKill));
    driver.Step(2);
    EXPECT_EQ(completedAt, 2);
    EXPECT_EQ(afterComplete, -1);
    driver.Step();
    EXPECT_EQ(afterComplete, 3); // routines resume before the tweens step, so the frame after
    // Killed between frames 3 and 4, so the routine goes on in the very next step. Waiting ends
    // with a kill just as it does with completion.
    killed.Kill();
    driver.Step();
    EXPECT_EQ(afterKill, 4);
}

TEST_F(TweenTest, PunchSwingsPastTheStartAndReturnsToIt)
{
    struct Case
    {
        float elasticity;
        bool goesBehind;
    } cases[] = {{1.0f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.elasticity);
        target->SetLocalPosition({1, 1, 1});
        TweenHandle punch = PunchLocalPosition(*target, {2, 0, 0}, 1.0f, 8, c.elasticity);
        float most = 0.0f;
        float least = 0.0f;
        // Finer frames sample the swing closely enough to catch its peak, and 1/64 is still exact
        // in binary.
        driver.SetFrameDelta(1.0 / 64.0);
        while (punch.IsPlaying())
        {
            driver.Step();
            // Offsets are measured from the start at x = 1.
            most = std::max(most, X() - 1.0f);
            least = std::min(least, X() - 1.0f);
            EXPECT_FLOAT_EQ(target->LocalPosition().y, 1.0f);
        }
        EXPECT_NEAR(most, 2.0f, 1e-4f); // the first swing reaches the full strength
        // Full elasticity must swing clearly behind the start; with none the punch stays in front
        // of it.
        EXPECT_EQ(least < -0.5f, c.goesBehind);
        EXPECT_GE(least, -2.0f);
        // Compared exactly: a remainder left by the last swing would add up over repeated punches.
        EXPECT_EQ(target->LocalPosition(), glm::vec3(1, 1, 1));
        driver.SetFrameDelta(0.25);
    }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthRepeatsForASeedAndSnaps)
{
    // Plays one shake to its end and returns the node's offset from its start after each frame.
    // The runner's generator is seeded just before the shake is made, so equal arguments must give
    // equal paths.
    auto record = [&](std::uint32_t seed, float randomness, bool snapping)
    {
        target->SetLocalPosition({10, 10, 10});
        TweenRunner::For(driver.GetEngine()).GetRandom().Seed(seed);
        TweenHandle shake = ShakeLocalPosition(*target, {3, 2, 1}, 1.0f, 10, randomness, snapping);
        std::vector<glm::vec3> path;
        driver.SetFrameDelta(1.0 / 32.0);
        while (shake.IsPlaying())
        {
            driver.Step();
            path.push_back(target->LocalPosition() - glm::vec3(10));
        }
        driver.SetFrameDelta(0.25);
        return path;
    };
    std::vector<glm::vec3> first = record(7, 90.0f, false);
    EXPECT_EQ(record(7, 90.0f, false), first);
    EXPECT_NE(record(8, 90.0f, false), first);
    EXPECT_EQ(first.back(), glm::vec3(0));
    // A shake that never moved would pass the limits below, so some real movement is demanded as
    // well.
    bool moved = false;
    for (const glm::vec3& offset : first)
    {
        EXPECT_LE(std::abs(offset.x), 3.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.y), 2.0f + 1e-4f);
        EXPECT_LE(std::abs(offset.z), 1.0f + 1e-4f);
        moved = moved || glm::length(offset) > 0.5f;
    }
    EXPECT_TRUE(moved);
    for (const glm::vec3& offset : record(3, 90.0f, true))
    {
        // The node starts at whole coordinates, so snapped positions leave whole offsets.
        EXPECT_EQ(offset, glm::round(offset));
    }
    // No randomness: every swing lies on the first swing's line.
    std::vector<glm::vec3> line = record(5, 0.0f, false);
    // Dividing by the strength of each axis undoes the scaling. The sample taken as direction must
    // not be zero, because normalizing divides by its length.
    glm::vec3 axis = glm::normalize(line[3] / glm::vec3(3, 2, 1));
    for (const glm::vec3& offset : line)
    {
        glm::vec3 unscaled = offset / glm::vec3(3, 2, 1);
        // The axis has length 1, so the length of the cross product is the offset's distance from
        // the line, and zero means that it lies on it.
        EXPECT_NEAR(glm::length(glm::cross(unscaled, axis)), 0.0f, 1e-3f);
    }
}

TEST_F(TweenTest, SequencesRefuseWhatTheyCannotHold)
{
    TweenRunner& runner = TweenRunner::For(driver.GetEngine());
    Sequence sequence = runner.CreateSequence();
    TweenHandle child = TweenLocalPosition(*target, {1, 0, 0}, 1.0f);
    sequence.Append(child);
    // A tween belongs to one sequence at most, and this child was already handed to the first.
    EXPECT_THROW(runner.CreateSequence().Append(child), InvalidOperationError);
    EXPECT_THROW(sequence.Append(TweenHandle()), MissingArgumentError);
    EXPECT_THROW(sequence.Append(sequence), InvalidArgumentError);
    // A duration of zero is allowed and ends in the first step, whereas the negative one below is
    // refused at creation. Once ended, a tween can no longer be appended.
    TweenHandle ended = TweenLocalPosition(*other, {1, 0, 0}, 0.0f);
    driver.Step();
    EXPECT_THROW(runner.CreateSequence().Append(ended), InvalidOperationError);
    EXPECT_THROW(TweenLocalPosition(*target, {1, 0, 0}, -1.0f), InvalidArgumentError);
    // Built directly rather than through a scene, so there is no engine whose runner could play
    // the tween.
    Node loose("Loose");
    EXPECT_THROW(TweenLocalPosition(loose, {1, 0, 0}, 1.0f), InvalidOperationError);
}
} // namespace
} // namespace engine
