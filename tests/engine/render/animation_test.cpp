/*
 * Checks keyframe sampling on a small two-second clip, first directly through the clip and then
 * through a player that advances time. Both tests build their clips with the same helper, so the
 * expected positions follow from one path. The clip test passes absolute times, while the player
 * test passes time steps and depends on the order of its calls, since each step starts from the
 * state the previous one left.
 */
#include "engine/render/animation_clip.h"
#include "engine/render/animation_player.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::TransformPose;

// The path goes from (0,0,0) at 0 s to (10,0,0) at 1 s and (10,10,0) at 2 s, while the yaw turns
// steadily from 0 to 90 degrees over the whole 2 s. No scale key is added, which the sampling test
// relies on.
AnimationClip Hop(bool loop)
{
    AnimationClip clip;
    clip.name = "hop";
    clip.loop = loop;
    // Added out of order on purpose: keys are kept sorted.
    clip.AddPositionKey(2.0f, {10, 10, 0});
    clip.AddPositionKey(0.0f, {0, 0, 0});
    clip.AddPositionKey(1.0f, {10, 0, 0});
    clip.AddRotationKey(0.0f, glm::angleAxis(0.0f, glm::vec3(0, 1, 0)));
    clip.AddRotationKey(2.0f, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    return clip;
}

TEST(AnimationClipTest, SamplesBetweenKeysAndHoldsOrWrapsAtTheEnds)
{
    struct Case
    {
        const char* what;
        bool loop;
        float time;
        glm::vec3 position;
        float yawDegrees;
    };
    // Yaw is 45 degrees per second, so 0.5 s gives 22.5 and 1.5 s gives 67.5. With a length of 2
    // s, looping maps 2.5 to 0.5 and -0.5 to 1.5, hence the repeated expectations.
    const Case cases[] = {
        {"before the first key", false, -1.0f, {0, 0, 0}, 0},
        {"half way to the second key", false, 0.5f, {5, 0, 0}, 22.5f},
        {"between the second and third", false, 1.5f, {10, 5, 0}, 67.5f},
        {"after the end holds the last key", false, 3.0f, {10, 10, 0}, 90},
        {"looping wraps past the end", true, 2.5f, {5, 0, 0}, 22.5f},
        {"looping wraps before the start", true, -0.5f, {10, 5, 0}, 67.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnimationClip clip = Hop(c.loop);
        TransformPose pose;
        // A value other than 1 shows whether sampling resets the scale.
        pose.scale = {3, 3, 3};
        clip.Sample(c.time, pose);
        EXPECT_NEAR(glm::distance(pose.position, c.position), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::degrees(glm::angle(pose.rotation)), c.yawDegrees, 1e-2f);
        EXPECT_EQ(pose.scale, glm::vec3(3, 3, 3)) << "a track without keys leaves the pose alone";
    }
    EXPECT_FLOAT_EQ(Hop(false).Length(), 2.0f);
}

TEST(AnimationPlayerTest, PlayAdvancesStopHoldsAndAOneShotClipEndsOnItsLastPose)
{
    AnimationClip once = Hop(false);
    AnimationPlayer player;
    TransformPose pose;
    player.Update(1.0f, pose);
    EXPECT_EQ(pose.position, glm::vec3(0)) << "nothing plays before Play";

    player.Play(&once);
    player.Update(0.5f, pose);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(pose.position.x, 5.0f, 1e-4f);
    // The total of 5.5 s is far past the 2 s length: the one-shot clip must land exactly on its
    // last key and stop, not run beyond it.
    player.Update(5.0f, pose);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(pose.position, glm::vec3(10, 10, 0));

    AnimationClip looping = Hop(true);
    player.Play(&looping);
    // Two full loops take 4 s, which leaves 0.5 s, half way to the second key, so x is 5 again.
    player.Update(4.5f, pose);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(pose.position.x, 5.0f, 1e-4f);
    player.Stop();
    // Had playback gone on, this step would reach 1.0 s and x would be 10, so an x of 5 proves
    // that Stop took effect.
    player.Update(0.5f, pose);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_NEAR(pose.position.x, 5.0f, 1e-4f) << "Stop leaves the pose where it was";
}
} // namespace
