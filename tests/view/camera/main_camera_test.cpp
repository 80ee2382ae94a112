// The touch camera driven by scripted fingers on a headless engine.
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/math/math_functions.h"
#include "engine/render/scene/camera.h"
#include "engine/testing/driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "view/camera/main_camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace
{
using Dravik::View::MainCamera;
using engine::RawInputEvent;

constexpr glm::vec2 Screen{1080.0f, 1920.0f};
// The camera looks from here at the origin, so the centre of the view starts at ground point (0,
// 0, 0).
const glm::vec3 Start{0.0f, 24.0f, 14.0f};

class MainCameraTest : public ::testing::Test
{
protected:
    // The input is installed with the same size as the camera's viewport, so a finger's pixel and
    // the ray through that pixel agree.
    void Boot(glm::vec2 screen = Screen)
    {
        input =
            &engine::Input::Install(driver.GetEngine(), std::make_unique<engine::Input>(static_cast<int>(screen.x),
                                                                                        static_cast<int>(screen.y)));
        driver.Boot(
            [this, screen](engine::Scene& scene)
            {
                // A UI strip over the bottom 200 pixels, like the bottom bar.
                engine::Node& canvasNode = scene.CreateNode("Canvas");
                canvasNode.AddComponent<engine::Canvas>();
                engine::Node& bar = canvasNode.AddChild("Bar");
                auto& rect = engine::RequireRect(bar);
                // Anchored along the whole bottom edge with its pivot at the foot, the strip
                // covers y from 0 to 200. Touches at y 100 or 150 land on it; those at 900 are
                // over the ground.
                rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
                rect.SetPivot({0.5f, 0.0f});
                rect.SetSizeDelta({0.0f, 200.0f});
                bar.AddComponent<engine::UiImage>();
                scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();

                engine::Node& node = scene.CreateNode("Camera");
                node.SetLocalPosition(Start);
                node.SetLocalRotation(glm::quatLookAt(glm::normalize(-Start), glm::vec3(0, 1, 0)));
                engine::Camera& camera = node.AddComponent<engine::Camera>();
                camera.SetViewport(glm::ivec2(screen));
                cam = &node.AddComponent<MainCamera>();
            });
        driver.Step();
    }

    engine::Node& Node() { return cam->GetNode(); }
    // Down, Move and Up each queue one event and run one frame, so the camera meets every event in
    // a frame of its own. A position read after one of them already includes that frame's
    // movement.
    void Down(int finger, glm::vec2 at)
    {
        input->Queue(RawInputEvent::FingerDown(finger, at));
        driver.Step();
    }
    void Move(int finger, glm::vec2 at)
    {
        input->Queue(RawInputEvent::FingerMove(finger, at));
        driver.Step();
    }
    void Up(int finger, glm::vec2 at)
    {
        input->Queue(RawInputEvent::FingerUp(finger, at));
        driver.Step();
    }
    // Where the line of sight, the node's local -Z, meets the ground plane. The pan limits are
    // checked against this point, not against the camera's own position.
    glm::vec3 Centre() const
    {
        return MainCamera::PointIntersectionCameraWithPlane(cam->GetNode().Position(),
                                                            cam->GetNode().TransformDirection({0, 0, -1}));
    }

    engine::testing::Driver driver;
    engine::Input* input = nullptr;
    MainCamera* cam = nullptr;
};

TEST_F(MainCameraTest, DragKeepsTheGrabbedGroundPointUnderTheFinger)
{
    Boot();
    glm::vec2 from{540, 900};
    Down(1, from);
    // The finger has not moved since it went down, so this is the ground point the drag has to
    // hold on to.
    glm::vec3 grabbed = cam->GetImpactsPointFromScreen(from);
    glm::vec2 to{700, 1100};
    Move(1, to);
    for (int i = 0; i < 30; ++i)
    {
        driver.Step(); // held still: stationary frames keep converging
    }
    // Measured again through the moved camera. The drag approaches its goal over several frames,
    // hence a tolerance instead of an exact match.
    glm::vec3 under = cam->GetImpactsPointFromScreen(to);
    EXPECT_NEAR(under.x, grabbed.x, 0.05f);
    EXPECT_NEAR(under.z, grabbed.z, 0.05f);
    EXPECT_FLOAT_EQ(Node().Position().y, Start.y) << "a pan never changes the height";
    // A finger held still counts as moving; the release test below shows the flag dropping once
    // the glide ends.
    EXPECT_TRUE(cam->IsMoving());
}

TEST_F(MainCameraTest, GlideDecaysAfterReleaseAndStopsAtTheThreshold)
{
    Boot();
    Down(1, {540, 900});
    Move(1, {540, 1000});
    // Read before Up, which itself runs a frame, so afterOne lies two frames after the release.
    glm::vec3 released = Node().Position();
    Up(1, {540, 1000});
    driver.Step();
    glm::vec3 afterOne = Node().Position();
    EXPECT_GT(glm::distance(afterOne, released), 0.0f) << "the camera glides on after release";
    driver.Step(600);
    glm::vec3 rest = Node().Position();
    // The position must stay exactly equal for five more frames, which tells a glide that has
    // ended from one that has only become very slow.
    driver.Step(5);
    EXPECT_EQ(Node().Position(), rest) << "the glide comes to a stop";
    EXPECT_FALSE(cam->IsMoving());
}

TEST_F(MainCameraTest, BoundsStopOutwardStepsButAllowStepsBackIn)
{
    Boot();
    cam->minX = 2.0f; // the centre (x = 0) is already left of the rectangle
    struct Case
    {
        const char* name;
        float fingerDx; // a finger moving right drags the world right: the camera goes left
        bool moves;
    };
    // Both rows use one camera in this order. The first must leave x unchanged, so the second
    // starts from the same place outside the rectangle.
    const Case cases[] = {{"dragging further out (camera left)", 200.0f, false},
                          {"dragging back in (camera right)", -200.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec3 before = Node().Position();
        Down(1, {540, 900});
        Move(1, {540 + c.fingerDx, 900});
        Up(1, {540 + c.fingerDx, 900});
        // The frames after release are part of the check: a glide must not carry the camera
        // outward either.
        driver.Step(120);
        EXPECT_EQ(Node().Position().x != before.x, c.moves) << "x " << before.x << " -> " << Node().Position().x;
    }
}

TEST_F(MainCameraTest, TouchOverTheUiNeitherPansNorStopsAGlide)
{
    Boot();
    Down(1, {540, 900});
    Move(1, {540, 1100});
    Up(1, {540, 1100});
    glm::vec3 gliding = Node().Position();
    // The second touch lands while the glide from the first finger is still running. A touch on
    // the ground would stop it.
    Down(2, {540, 100}); // on the bar
    Move(2, {900, 150});
    EXPECT_NE(Node().Position(), gliding) << "the glide went on under a UI touch";
    glm::vec3 before = Node().Position();
    driver.Step(600);
    // The finger crosses 800 pixels of the bar after the glide has had 600 frames to end. The
    // bound of 3 allows for the rest of that glide, which is measured from `before`, but not for a
    // drag of that length.
    Move(2, {100, 150});
    driver.Step(5);
    EXPECT_LT(glm::distance(Node().Position(), before), 3.0f) << "a UI touch dragged the camera";
    Up(2, {100, 150});
}

TEST_F(MainCameraTest, PinchZoomsTowardTheFingersAndReanchorsAtTheLimits)
{
    Boot();
    // Six units below the starting height of 24, so a small spread stays above the limit and a
    // wide one would pass it.
    cam->zoomMin = 18.0f;
    Down(1, {440, 960});
    Down(2, {640, 960});
    // The fingers go from 200 to 260 pixels apart, and the camera comes down.
    Move(2, {700, 960}); // spread: in toward the ground
    float lower = Node().Position().y;
    EXPECT_LT(lower, Start.y);

    Move(2, {1060, 960}); // far past zoomMin: re-anchors, does not move
    EXPECT_FLOAT_EQ(Node().Position().y, lower);
    // The fingers close from 620 to 560 pixels. Measured from the refused step at 620 this is a
    // pinch, so the camera rises; measured from the last accepted 260 it would still be a spread,
    // and the camera would stay stuck at the limit.
    Move(2, {1000, 960}); // the first pinch back moves at once
    EXPECT_GT(Node().Position().y, lower);
    EXPECT_GE(Node().Position().y, cam->zoomMin);
    EXPECT_LE(Node().Position().y, cam->zoomMax);
}

TEST_F(MainCameraTest, PinchStartedOverTheUiDoesNotZoom)
{
    Boot();
    // One of the two fingers on the bar is enough to rule out the zoom, although the other is over
    // the ground and does the moving.
    Down(1, {440, 100}); // on the bar
    Down(2, {640, 960});
    Move(2, {900, 960});
    EXPECT_FLOAT_EQ(Node().Position().y, Start.y);
}

TEST_F(MainCameraTest, FlyToPlacesTheDepositAtTheNotchAdjustedViewportPoint)
{
    Boot();
    struct Case
    {
        float notch;
        std::optional<glm::vec2> freeBand; // bottom and top, in viewport heights
        float expectedViewportY;
    };
    const glm::vec3 deposit{4.0f, 0.0f, -3.0f};
    // Without a band the notch is subtracted: 0.725 - 0.05 = 0.675. With a band the middle counts
    // and the notch does not: (0.72 + 0.88) / 2 = 0.80 and (0.30 + 0.50) / 2 = 0.40.
    const Case cases[] = {{0.0f, std::nullopt, 0.725f},
                          {0.05f, std::nullopt, 0.675f},
                          // Between an open screen's top and the top bar: the middle of what they leave free.
                          {0.0f, glm::vec2(0.72f, 0.88f), 0.80f},
                          {0.05f, glm::vec2(0.30f, 0.50f), 0.40f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.notch << (c.freeBand ? " with a free band" : ""));
        // Each row flies from the same place, so the previous row's landing point cannot help it.
        Node().SetPosition(Start);
        cam->notchOffset = c.notch;
        if (c.freeBand)
        {
            cam->SetFreeBand(c.freeBand->x, c.freeBand->y);
        }
        else
        {
            cam->ClearFreeBand();
        }
        cam->MoveCameraOnDeposit(deposit);
        // Slightly longer than a flight takes, as the IsFlying check confirms.
        driver.Advance(1.1);
        EXPECT_FALSE(cam->IsFlying());
        glm::vec3 screen = Node().GetComponent<engine::Camera>()->WorldToScreenPoint(deposit);
        EXPECT_NEAR(screen.x / Screen.x, 0.5f, 0.002f);
        // Pixels divided by the screen height give the viewport fraction, counted from the bottom
        // like the free band.
        EXPECT_NEAR(screen.y / Screen.y, c.expectedViewportY, 0.002f);
        EXPECT_FLOAT_EQ(Node().Position().y, Start.y);
    }
}

TEST_F(MainCameraTest, FlyToStaysInsideThePanBounds)
{
    Boot();
    // The target lies beyond maxX and before minZ, so both axes are limited at once and the view
    // ends at that corner.
    cam->MoveCameraOnDeposit({60.0f, 0.0f, -80.0f});
    driver.Advance(1.1);
    glm::vec3 c = Centre();
    EXPECT_NEAR(c.x, cam->maxX, 0.01f);
    EXPECT_NEAR(c.z, cam->minZ, 0.01f);
}

TEST_F(MainCameraTest, FlyBackReturnsToTheViewBeforeTheFirstFlyToUnlessThePlayerTookTheCamera)
{
    Boot();
    cam->MoveCameraOnDeposit({8.0f, 0.0f, -4.0f});
    driver.Advance(1.1);
    cam->MoveCameraOnDeposit({-6.0f, 0.0f, 2.0f}); // stepping to another deposit
    driver.Advance(1.1);
    // The second flight must not replace the stored view, or flying back would end at the first
    // deposit.
    ASSERT_TRUE(cam->HasFlyBack());
    cam->FlyBack();
    driver.Advance(1.1);
    EXPECT_LT(glm::distance(Node().Position(), Start), 0.01f) << "the view from before the screen opened";
    EXPECT_FALSE(cam->HasFlyBack());

    cam->MoveCameraOnDeposit({8.0f, 0.0f, -4.0f});
    driver.Advance(1.1);
    Down(1, {540, 900});
    Move(1, {540, 1000});
    Up(1, {540, 1000});
    // The glide has to be over before the position is noted, since the comparison below is exact.
    driver.Step(240);
    const glm::vec3 panned = Node().Position();
    cam->FlyBack();
    driver.Advance(1.1);
    EXPECT_EQ(Node().Position(), panned) << "the player moved the camera: it stays where they left it";
}

TEST_F(MainCameraTest, PanningKeepsTheCentreOverExploredGround)
{
    Boot();
    // The second component of these 2D points is the ground's z: x may run from -5 to 5 and z from
    // -8 to 4.
    cam->exploredArea = [] { return std::optional<MainCamera::GroundArea>({{-5.0f, -8.0f}, {5.0f, 4.0f}}); };
    struct Case
    {
        const char* name;
        glm::vec2 fingerTo;
    };
    // Long, quick drags out of the explored ground every way, each followed by its glide.
    const Case cases[] = {{"left", {1060, 900}}, {"right", {20, 900}}, {"up", {540, 1900}}, {"down", {540, 20}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Down(1, {540, 900});
        Move(1, c.fingerTo);
        Up(1, c.fingerTo);
        driver.Step(300);
        // The limit applies to the centre of the view, so the camera itself may stand outside the
        // area. The 1e-3 in the checks covers rounding.
        const glm::vec3 centre = Centre();
        EXPECT_GE(centre.x, -5.0f - 1e-3f);
        EXPECT_LE(centre.x, 5.0f + 1e-3f);
        EXPECT_GE(centre.z, -8.0f - 1e-3f);
        EXPECT_LE(centre.z, 4.0f + 1e-3f);
    }
    // Explored ground outside the pan bounds leaves the bounds alone.
    cam->exploredArea = [] { return std::optional<MainCamera::GroundArea>({{500.0f, 500.0f}, {600.0f, 600.0f}}); };
    // The two rectangles do not overlap, so cutting one with the other would leave no place for
    // the centre.
    EXPECT_FLOAT_EQ(cam->PanArea().min.x, cam->minX);
    EXPECT_FLOAT_EQ(cam->PanArea().max.y, cam->maxZ);
}

TEST_F(MainCameraTest, ATouchOrANewFlyToEndsTheRunningOne)
{
    Boot();
    cam->MoveCameraOnDeposit({8.0f, 0.0f, 0.0f});
    // Stops partway through the flight, so there is still movement for the touch to end.
    driver.Advance(0.3);
    Down(1, {540, 900});
    // Down has already run a frame, so this is the position after the flight was broken off.
    glm::vec3 held = Node().Position();
    driver.Step(30);
    EXPECT_FALSE(cam->IsFlying());
    EXPECT_EQ(Node().Position(), held) << "the fly-to kept moving under a finger";
    Up(1, {540, 900});

    Node().SetPosition(Start);
    cam->MoveCameraOnDeposit({8.0f, 0.0f, 0.0f});
    driver.Advance(0.3);
    cam->MoveCameraOnDeposit({-6.0f, 0.0f, 2.0f});
    // A full flight's time counted from the second call; if the first were still running, the
    // deposit would miss the middle of the screen.
    driver.Advance(1.1);
    glm::vec3 screen = Node().GetComponent<engine::Camera>()->WorldToScreenPoint({-6.0f, 0.0f, 2.0f});
    EXPECT_NEAR(screen.x / Screen.x, 0.5f, 0.002f) << "the first fly-to still pulled the camera";
}

// One drag at a frame rate, with the finger reported every frame or at a fixed event rate (a mouse or a touch panel
// samples on its own clock): how far the camera glides on after the finger lifts.
float GlideAfterDrag(double framesPerSecond, double eventsPerSecond)
{
    engine::testing::Driver driver(1.0 / framesPerSecond);
    engine::Input& input = engine::Input::Install(driver.GetEngine(), std::make_unique<engine::Input>(1080, 1920));
    MainCamera* cam = nullptr;
    driver.Boot(
        [&cam](engine::Scene& scene)
        {
            engine::Node& node = scene.CreateNode("Camera");
            node.SetLocalPosition(Start);
            node.SetLocalRotation(glm::quatLookAt(glm::normalize(-Start), glm::vec3(0, 1, 0)));
            node.AddComponent<engine::Camera>().SetViewport({1080, 1920});
            cam = &node.AddComponent<MainCamera>();
            // Limits this wide keep the glide from being cut short at an edge, which would make
            // different glides look equally long.
            cam->minX = cam->minZ = -1000.0f;
            cam->maxX = cam->maxZ = 1000.0f;
        });
    driver.Step();
    const glm::vec2 from{540.0f, 700.0f};
    const glm::vec2 to{540.0f, 1300.0f};
    const double dragSeconds = 0.3;
    auto fingerAt = [&](double t)
    {
        // Rounds the time down to the last sample. At 144 frames and 60 events a second, frame 1
        // (0.0069 s) gives sample 0 and no movement; frame 3 (0.0208 s) gives sample 1 at 0.0167
        // s, so the finger is at y 733.
        const double sampled = eventsPerSecond > 0.0 ? std::floor(t * eventsPerSecond) / eventsPerSecond : t;
        return from + (to - from) * static_cast<float>(std::min(sampled / dragSeconds, 1.0));
    };
    input.Queue(RawInputEvent::FingerDown(1, from));
    driver.Step();
    glm::vec2 last = from;
    // The drag is rounded to whole frames: 9 at 30 fps and 43 at 144 fps.
    const int frames = static_cast<int>(std::lround(dragSeconds * framesPerSecond));
    for (int i = 1; i <= frames; ++i)
    {
        const glm::vec2 at = fingerAt(static_cast<double>(i) / framesPerSecond);
        // A frame without a new sample sends no event, so at 144 fps the camera sees frames in
        // which the finger seems to rest although the drag goes on.
        if (at != last)
        {
            input.Queue(RawInputEvent::FingerMove(1, at));
            last = at;
        }
        driver.Step();
    }
    // The finger lifts where it was last reported, so the release itself adds no jump.
    input.Queue(RawInputEvent::FingerUp(1, last));
    // Read before the release is processed, so the distance covers the glide from its first frame.
    const glm::vec3 released = cam->GetNode().Position();
    driver.Advance(4.0);
    EXPECT_FLOAT_EQ(cam->GetNode().Position().y, Start.y) << "a glide never changes the height";
    return glm::distance(cam->GetNode().Position(), released);
}

TEST(MainCameraGlideTest, TheSameDragGlidesAsFarAtThirtyAndAtAHundredFortyFourFramesPerSecond)
{
    struct Case
    {
        const char* name;
        double eventsPerSecond; // 0: the finger is reported every frame
        float tolerance;        // of the glide's length
    };
    const Case cases[] = {{"finger reported every frame", 0.0, 0.03f},
                          {"finger reported at 60 Hz", 60.0, 0.12f},
                          {"finger reported at 125 Hz", 125.0, 0.12f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const float slow = GlideAfterDrag(30.0, c.eventsPerSecond);
        const float fast = GlideAfterDrag(144.0, c.eventsPerSecond);
        // Without a real glide the comparison would prove nothing: two distances of 0 are equal at
        // every tolerance.
        ASSERT_GT(slow, 1.0f) << "a quick drag glides on";
        // The tolerance is a share of the slow glide: for a length of 10 it allows 0.3 when every
        // frame reports the finger and 1.2 with a fixed event rate.
        EXPECT_NEAR(fast, slow, slow * c.tolerance) << "glided " << slow << " at 30 fps, " << fast << " at 144 fps";
    }
}

TEST(MainCameraThresholdTest, MovementThresholdScalesWithThePixelCount)
{
    struct Case
    {
        glm::vec2 screen;
        float threshold;
    };
    // The threshold is 10 times the pixel count over that of 1080 x 1920. 1440 x 2560 has 1.7778
    // times as many pixels, giving 17.78; 540 x 960 has a quarter, giving 2.5 and not the 5 that
    // scaling by width would give.
    for (Case c : {Case{{1080, 1920}, 10.0f}, Case{{1440, 2560}, 17.777f}, Case{{540, 960}, 2.5f}})
    {
        SCOPED_TRACE(c.screen.x);
        engine::testing::Driver driver;
        engine::Input::Install(driver.GetEngine(), std::make_unique<engine::Input>(static_cast<int>(c.screen.x),
                                                                                   static_cast<int>(c.screen.y)));
        MainCamera* cam = nullptr;
        driver.Boot([&](engine::Scene& scene) { cam = &scene.CreateNode("Camera").AddComponent<MainCamera>(); });
        EXPECT_NEAR(cam->MinMovementThreshold(), c.threshold, 0.01f);
    }
}

TEST(MainCameraGroundTest, RaysAtOrAboveTheHorizonGiveAFiniteGroundPoint)
{
    const glm::vec3 p{1.0f, 10.0f, 2.0f};
    struct Case
    {
        const char* name;
        glm::vec3 direction;
    };
    // A level ray never meets the ground and an upward one meets it only behind its start. The
    // last falls one unit in a million, so from height 10 its true hit is about ten million units
    // away.
    const Case cases[] = {{"level", {0, 0, -1}},
                          {"upward", glm::normalize(glm::vec3(0, 1, -1))},
                          {"barely down", glm::normalize(glm::vec3(1, -1e-6f, 0))}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        glm::vec3 g = MainCamera::PointIntersectionCameraWithPlane(p, c.direction);
        EXPECT_TRUE(std::isfinite(g.x) && std::isfinite(g.z));
        EXPECT_EQ(g.y, 0.0f);
        // A positive dot product puts the point ahead of the camera. The upward ray's plain
        // intersection lies behind it and would come out negative.
        glm::vec2 along = glm::vec2(g.x - p.x, g.z - p.z);
        EXPECT_GT(glm::dot(along, glm::vec2(c.direction.x, c.direction.z)), 0.0f) << "on the side the ray points";
    }
    // A ray 45 degrees down from height 10 travels 10 units sideways: x is 1 + 10 = 11 and z stays
    // 2.
    glm::vec3 straight = MainCamera::PointIntersectionCameraWithPlane(p, glm::normalize(glm::vec3(1, -1, 0)));
    EXPECT_NEAR(straight.x, 11.0f, 1e-4f);
    EXPECT_NEAR(straight.z, 2.0f, 1e-4f);
}
} // namespace
