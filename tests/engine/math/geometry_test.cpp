/*
 * Checks the rotation helpers and the ray and plane types used for 3D geometry. Rotations are
 * judged mostly by what they do to the axes kForward, kUp and kRight, or by the angle between two
 * of them, because different angles or quaternion signs can describe the same rotation. The plane
 * tests share one ground plane at y = 1 and follow rays to it from above, from below and sideways.
 */
#include "engine/math/math_functions.h"
#include "engine/math/plane.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace engine
{
namespace
{
// Compares by distance. A NaN in either vector makes the comparison false, so it cannot pass as
// near.
bool Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) { return glm::length(a - b) <= tolerance; }

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirectionWithUpAbove)
{
    // Includes directions that are not unit length, and straight up and down, where forward is
    // parallel to up and the cross product gives no right axis.
    struct Case
    {
        glm::vec3 forward;
        glm::vec3 up;
    } cases[] = {
        {{0, 0, -1}, kUp}, {{0, 0, 1}, kUp}, {{1, 0, 0}, kUp},       {{3, 4, -2}, kUp},
        {{0, -1, 0}, kUp}, {{0, 1, 0}, kUp}, {{1, 1, 0}, {0, 0, 1}}, {{0, 0, 5}, {1, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        glm::quat q = LookRotation(c.forward, c.up);
        glm::vec3 forward = q * kForward;
        glm::vec3 up = q * kUp;
        ASSERT_FALSE(std::isnan(q.w));
        EXPECT_TRUE(Near(forward, glm::normalize(c.forward)));
        EXPECT_NEAR(glm::dot(forward, up), 0.0f, 1e-5f);
        // When forward and up are parallel no up direction is preferred, so only the forward axis
        // and the right angle are checked.
        if (glm::length(glm::cross(c.forward, c.up)) > 1e-3f)
        {
            EXPECT_GT(glm::dot(up, c.up), 0.0f);                  // up stays on the requested side
            EXPECT_NEAR(glm::dot(q * kRight, c.up), 0.0f, 1e-5f); // no roll
        }
    }
    // A zero direction cannot be normalized; the result is the identity rather than NaN. The glm
    // constructor used below takes w first.
    glm::quat identity = LookRotation(glm::vec3(0));
    EXPECT_EQ(identity, glm::quat(1, 0, 0, 0));
}

// Combining roll and yaw reveals the order: roll takes +X to +Y, which yaw leaves in place. Yaw
// first would turn +X to -Z, and roll would leave it there.
TEST(Quaternion, EulerDegreesFollowTheDocumentedAxesAndRoundTrip)
{
    // Yaw 90 turns forward (-Z) to -X; pitch 90 tilts it up to +Y; roll 90 turns right (+X) to +Y.
    EXPECT_TRUE(Near(FromEulerDegrees({0, 90, 0}) * kForward, {-1, 0, 0}));
    EXPECT_TRUE(Near(FromEulerDegrees({90, 0, 0}) * kForward, {0, 1, 0}));
    EXPECT_TRUE(Near(FromEulerDegrees({0, 0, 90}) * kRight, {0, 1, 0}));
    // Roll is applied first, yaw last.
    EXPECT_TRUE(Near(FromEulerDegrees({0, 90, 90}) * kRight, {0, 1, 0}));

    glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 170, -120}, {89, -90, 45}, {-30, -179, 179}, {0, 180, 0}};
    for (const glm::vec3& angles : cases)
    {
        SCOPED_TRACE(testing::Message() << angles.x << "," << angles.y << "," << angles.z);
        glm::vec3 back = ToEulerDegrees(FromEulerDegrees(angles));
        // The rotations are compared, not the three angles, since a yaw of 180 may equally come
        // back as -180.
        EXPECT_LT(AngleDegrees(FromEulerDegrees(back), FromEulerDegrees(angles)), 0.01f);
        EXPECT_NEAR(back.x, angles.x, 0.01f); // pitch inside [-90, 90] comes back as given
    }
    // Gimbal lock: the angles differ but the rotation is the same.
    for (const glm::vec3& locked : {glm::vec3(90, 30, 20), glm::vec3(-90, -40, 70)})
    {
        // At a pitch of 90 or -90, yaw and roll turn about the same axis, so only their
        // combination can be recovered.
        glm::vec3 back = ToEulerDegrees(FromEulerDegrees(locked));
        EXPECT_LT(AngleDegrees(FromEulerDegrees(back), FromEulerDegrees(locked)), 0.05f);
    }
}

TEST(Quaternion, SlerpTakesTheShortArcAndClampsT)
{
    glm::quat a = FromEulerDegrees({0, 0, 0});
    glm::quat b = FromEulerDegrees({0, 90, 0});
    EXPECT_NEAR(AngleDegrees(Slerp(a, b, 0.5f), FromEulerDegrees({0, 45, 0})), 0.0f, 0.01f);
    // Negating a quaternion keeps its rotation but puts it on the far side of the sphere. Slerp
    // has to flip the sign, or it would go the long way round.
    EXPECT_NEAR(AngleDegrees(Slerp(a, -b, 0.5f), FromEulerDegrees({0, 45, 0})), 0.0f, 0.01f); // same rotation as b
    EXPECT_NEAR(AngleDegrees(Slerp(a, b, 2.0f), b), 0.0f, 0.01f);
    // Twice the 90 degree turn gives 180, where the clamped call above stops at 90.
    EXPECT_NEAR(AngleDegrees(SlerpUnclamped(a, b, 2.0f), FromEulerDegrees({0, 180, 0})), 0.0f, 0.05f);
}

TEST(Geometry, RayNormalizesAndPlaneRaycastFindsTheHitAhead)
{
    // The direction is normalized, so 3 is a distance: 10 - 3 = 7. With the raw length of 2 the
    // point would be at 4.
    Ray ray({0, 10, 0}, {0, -2, 0});
    EXPECT_TRUE(Near(ray.GetPoint(3), {0, 7, 0}));
    // The normal is scaled to unit length too, so the point at y = 3 is 2 away and not 10.
    Plane ground = Plane::FromPointNormal({0, 1, 0}, {0, 5, 0});
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({4, 3, 4}), 2.0f);
    EXPECT_TRUE(Near(ground.ClosestPointOnPlane({4, 3, 4}), {4, 1, 4}));

    struct Case
    {
        Ray ray;
        bool hit;
        float enter;
    } cases[] = {
        {Ray({0, 10, 0}, {0, -1, 0}), true, 9.0f},
        {Ray({0, 10, 0}, {3, -4, 0}), true, 11.25f}, // slanted: 9 down over 4/5 per unit
        {Ray({0, 10, 0}, {0, 1, 0}), false, -9.0f},  // plane behind
        {Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},   // parallel
        {Ray({0, -3, 0}, {0, 1, 0}), true, 4.0f},    // from below
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ray.direction.x << "," << c.ray.direction.y);
        // A value no case expects, which proves that Raycast writes enter on a miss as well: the
        // negative distance for a plane behind, 0 for a parallel ray.
        float enter = 123.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        if (c.hit)
        {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 1.0f, 1e-4f);
        }
    }
}
} // namespace
} // namespace engine
