/*
 * Checks the camera's mapping between world points and screen pixels in both directions, along
 * with its orientation and layer mask. Screen coordinates are pixels with y growing upward, and
 * the third component is the depth in front of the camera. The tests set position, field of view
 * and viewport first, since the projections depend on them.
 */
#include "engine/render/perspective_camera.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace
{
using engine::PerspectiveCamera;

// A tall viewport seen at a slant, so that swapped axes or a wrong aspect ratio would show up in
// the tests that use it.
PerspectiveCamera TiltedCamera()
{
    PerspectiveCamera camera;
    camera.position = {3.0f, 12.0f, 9.0f};
    camera.fieldOfView = 50.0f;
    camera.viewport = {720, 1280};
    camera.LookAt({0.0f, 0.0f, 0.0f});
    return camera;
}

TEST(PerspectiveCameraTest, ScreenPointToRayAndBackReturnsThePixel)
{
    PerspectiveCamera camera = TiltedCamera();
    struct Case
    {
        glm::vec2 screen;
        float distance;
    };
    const Case cases[] = {{{360, 640}, 5}, {{0, 0}, 20}, {{719, 1279}, 1}, {{100, 1000}, 50}, {{600, 80}, 0.5f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y << " at " << c.distance);
        engine::Ray ray = camera.ScreenPointToRay(c.screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        // Any distance along the ray must land on the same pixel, so the cases mix near and far
        // points with the middle and the corners of the screen.
        glm::vec3 back = camera.WorldToScreenPoint(ray.GetPoint(c.distance));
        EXPECT_NEAR(back.x, c.screen.x, 0.05f);
        EXPECT_NEAR(back.y, c.screen.y, 0.05f);
        EXPECT_GT(back.z, 0.0f);
    }
}

TEST(PerspectiveCameraTest, CentreRayRunsAlongTheViewAxisFromTheNearPlane)
{
    PerspectiveCamera camera = TiltedCamera();
    engine::Ray ray = camera.ScreenPointToRay({360, 640});
    glm::vec3 toTarget = glm::normalize(-camera.position);
    EXPECT_GT(glm::dot(ray.direction, toTarget), 0.9999f);
    // The ray starts on the near plane and not at the camera, so its origin lies nearPlane ahead
    // along the view axis.
    EXPECT_NEAR(glm::dot(ray.origin - camera.position, camera.Forward()), camera.nearPlane, 1e-3f);
}

TEST(PerspectiveCameraTest, WorldToScreenPlacesPointsByTheFieldOfView)
{
    PerspectiveCamera camera; // at the origin looking down -z
    camera.fieldOfView = 90.0f;
    camera.viewport = {400, 400};
    struct Case
    {
        const char* what;
        glm::vec3 world;
        glm::vec3 screen;
    };
    // With 90 degrees the half width of the view equals the depth. The last point has x = -1 at
    // depth 2, half way to the edge, so 200 - 0.5 * 200 = 100.
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, -5}, {200, 200, 5}},
        {"45 degrees right is the right edge", {2, 0, -2}, {400, 200, 2}},
        {"45 degrees up is the top edge", {0, 3, -3}, {200, 400, 3}},
        {"half way left and down", {-1, -1, -2}, {100, 100, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        glm::vec3 s = camera.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f);
        EXPECT_NEAR(s.y, c.screen.y, 0.01f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
    }
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, 4}).z, 0.0f) << "a point behind the camera has negative depth";
}

TEST(PerspectiveCameraTest, LookAtStraightDownStillHasAnUpAxis)
{
    PerspectiveCamera camera;
    camera.position = {0, 10, 0};
    // The view direction is parallel to the world's y axis here. A cross product of the two has
    // zero length, and normalising it would give NaN.
    camera.LookAt({0, 0, 0});
    EXPECT_GT(glm::dot(camera.Forward(), glm::vec3(0, -1, 0)), 0.9999f);
    EXPECT_FALSE(glm::any(glm::isnan(camera.Up())));
    EXPECT_NEAR(glm::length(camera.Right()), 1.0f, 1e-4f);
}

TEST(PerspectiveCameraTest, CullingMaskSelectsLayers)
{
    PerspectiveCamera camera;
    camera.cullingMask = (1u << 0) | (1u << 5) | (1u << 31);
    struct Case
    {
        int layer;
        bool seen;
    };
    // Layers 32 and -1 have no bit in the mask. They must come out as unseen, and shifting a
    // 32-bit value by them would be undefined.
    for (Case c : {Case{0, true}, Case{5, true}, Case{31, true}, Case{1, false}, Case{32, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.layer);
        EXPECT_EQ(camera.Sees(c.layer), c.seen);
    }
}
} // namespace
