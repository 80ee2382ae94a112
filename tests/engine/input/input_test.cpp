/*
 * Checks how queued raw events turn into the touches, mouse, button and key states that a frame
 * can read. Queue stores events and Update applies them, showing one change per finger, button or
 * key in a frame and keeping later ones for the frames that follow. Most tests therefore queue a
 * whole burst and call Update several times. The mouse can also act as a finger, and the wheel or
 * a drag with Control as two fingers that pinch.
 */
#include "engine/core/errors.h"
#include "engine/input/input.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace engine
{
namespace
{
using Frame = std::vector<RawInputEvent>;

const char* PhaseName(TouchPhase phase)
{
    switch (phase)
    {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    case TouchPhase::Canceled:
        return "Canceled";
    }
    // Reached only by a value outside the enumeration; without a default case, compilers can warn
    // when a phase is not handled.
    return "?";
}

// "id Phase x,y +dx,dy" per touch, joined by "; ".
std::string Describe(const Input& input)
{
    std::ostringstream out;
    for (int i = 0; i < input.TouchCount(); ++i)
    {
        const Touch& t = input.GetTouch(i);
        // The plus sign is fixed text, so a negative delta reads "+-20,0".
        out << (i ? "; " : "") << t.fingerId << ' ' << PhaseName(t.phase) << ' ' << t.position.x << ',' << t.position.y
            << " +" << t.deltaPosition.x << ',' << t.deltaPosition.y;
    }
    return out.str();
}

// Queues all events of a frame, updates once and records the touches. An empty frame still
// updates, which lets held back events come out.
std::vector<std::string> RunFrames(Input& input, const std::vector<Frame>& frames)
{
    std::vector<std::string> seen;
    for (const Frame& frame : frames)
    {
        for (const RawInputEvent& event : frame)
        {
            input.Queue(event);
        }
        input.Update();
        seen.push_back(Describe(input));
    }
    return seen;
}

using E = RawInputEvent;

TEST(InputTest, TouchPhasesShowOneChangePerFrame)
{
    struct Case
    {
        const char* name;
        std::vector<Frame> frames;
        std::vector<std::string> expected;
    };
    // The device's finger 7 is reported as id 0, because ids are given out anew. In the case of
    // the lowest free id, finger 100 frees id 0 after its Ended frame; finger 300 then takes it
    // but stands behind the older touch in the list. A lift at a new position needs two frames,
    // one for the move and one for the end.
    const std::vector<Case> cases = {
        {"down and up together spread over two frames",
         {{E::FingerDown(7, {10, 20}), E::FingerUp(7, {10, 20})}, {}, {}},
         {"0 Began 10,20 +0,0", "0 Ended 10,20 +0,0", ""}},
        {"a resting finger is stationary",
         {{E::FingerDown(7, {10, 20})}, {}, {}},
         {"0 Began 10,20 +0,0", "0 Stationary 10,20 +0,0", "0 Stationary 10,20 +0,0"}},
        {"moves in one frame add up to one delta",
         {{E::FingerDown(7, {10, 20})}, {E::FingerMove(7, {15, 20}), E::FingerMove(7, {30, 25})}, {}},
         {"0 Began 10,20 +0,0", "0 Moved 30,25 +20,5", "0 Stationary 30,25 +0,0"}},
        {"down, move and up in one frame keep every phase",
         {{E::FingerDown(7, {10, 20}), E::FingerMove(7, {40, 20}), E::FingerUp(7, {40, 20})}, {}, {}, {}},
         {"0 Began 10,20 +0,0", "0 Moved 40,20 +30,0", "0 Ended 40,20 +0,0", ""}},
        {"a lift away from the last position moves first",
         {{E::FingerDown(7, {10, 20})}, {E::FingerUp(7, {12, 26})}, {}, {}},
         {"0 Began 10,20 +0,0", "0 Moved 12,26 +2,6", "0 Ended 12,26 +0,0", ""}},
        {"cancel",
         {{E::FingerDown(7, {10, 20})}, {E::FingerCancel(7, {10, 20})}, {}},
         {"0 Began 10,20 +0,0", "0 Canceled 10,20 +0,0", ""}},
        {"two quick taps in one frame are two taps",
         {{E::FingerDown(7, {1, 1}), E::FingerUp(7, {1, 1}), E::FingerDown(7, {5, 5}), E::FingerUp(7, {5, 5})},
          {},
          {},
          {},
          {}},
         {"0 Began 1,1 +0,0", "0 Ended 1,1 +0,0", "0 Began 5,5 +0,0", "0 Ended 5,5 +0,0", ""}},
        {"a new finger takes the lowest free id",
         {{E::FingerDown(100, {1, 1}), E::FingerDown(200, {2, 2})},
          {E::FingerUp(100, {1, 1})},
          {E::FingerDown(300, {3, 3})}},
         {"0 Began 1,1 +0,0; 1 Began 2,2 +0,0", "0 Ended 1,1 +0,0; 1 Stationary 2,2 +0,0",
          "1 Stationary 2,2 +0,0; 0 Began 3,3 +0,0"}},
        {"moves and lifts of unknown fingers are ignored",
         {{E::FingerMove(9, {1, 1}), E::FingerUp(9, {1, 1}), E::FingerCancel(9, {1, 1})}, {}},
         {"", ""}},
        {"the left mouse button is finger 0, other buttons are not fingers",
         {{E::MouseDown(0, {50, 60}), E::MouseMove({55, 60}), E::MouseUp(0, {55, 60})},
          {},
          {},
          {E::MouseDown(1, {50, 60}), E::MouseUp(1, {50, 60})},
          {}},
         {"0 Began 50,60 +0,0", "0 Moved 55,60 +5,0", "0 Ended 55,60 +0,0", "", ""}},
        {"mouse moves without a button make no finger", {{E::MouseMove({5, 5}), E::MouseMove({9, 9})}}, {""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new object per case, so that no finger or waiting event carries over.
        Input input;
        EXPECT_EQ(RunFrames(input, c.frames), c.expected);
    }
}

TEST(InputTest, HowLongATouchIsHeldComesFromItsEventsTimesNotFromTheFrames)
{
    // Each frame: the clock when its events are queued and input updates; then the events, which may carry a time.
    struct TimedFrame
    {
        double now;
        Frame events;
    };
    // Works on its own copy of the event, so the time can be set right inside the table.
    auto at = [](RawInputEvent event, double time)
    {
        event.time = time;
        return event;
    };
    struct Case
    {
        const char* name;
        std::vector<TimedFrame> frames;
        std::vector<std::string> expected; // "Phase duration" of the one touch, "" for none
    };
    // An event without a time gets the clock's at queueing. A finger that is down counts up to
    // now, a lifted one up to its release: at clock 10 a press at 9.75 shows 0.25, and its release
    // at 9.875 then shows 0.125. The duration can so go down from one frame to the next, as in the
    // last case, from 1 to 0.5. The times are exact in binary, so their text can be compared.
    const std::vector<Case> cases = {
        {"press and release together stay a zero-length tap in one-second frames",
         {{0.0, {E::FingerDown(7, {1, 1}), E::FingerUp(7, {1, 1})}}, {1.0, {}}, {2.0, {}}},
         {"Began 0", "Ended 0", ""}},
        {"a held finger counts on, and its release stops the count",
         {{0.0, {E::FingerDown(7, {1, 1})}}, {1.0, {}}, {2.5, {E::FingerUp(7, {1, 1})}}, {3.0, {}}},
         {"Began 0", "Stationary 1", "Ended 2.5", ""}},
        {"events keep the times they carry",
         {{10.0, {at(E::FingerDown(7, {1, 1}), 9.75), at(E::FingerUp(7, {1, 1}), 9.875)}}, {11.0, {}}},
         {"Began 0.25", "Ended 0.125"}},
        {"the mouse finger is timed by the button's events",
         {{5.0, {at(E::MouseDown(0, {1, 1}), 4.0), at(E::MouseUp(0, {1, 1}), 4.5)}}, {6.0, {}}},
         {"Began 1", "Ended 0.5"}},
        {"a lift away from the last position is timed at the lift, not at the frame it shows",
         {{0.0, {E::FingerDown(7, {1, 1})}}, {1.0, {at(E::FingerUp(7, {4, 4}), 0.5)}}, {2.0, {}}, {3.0, {}}},
         {"Began 0", "Moved 1", "Ended 0.5", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Input input;
        double clock = 0.0;
        // The lambda reads the variable by reference, so setting it moves the time for this input.
        input.SetClock([&clock] { return clock; });
        std::vector<std::string> seen;
        for (const TimedFrame& frame : c.frames)
        {
            // Has to come before the events are queued, since those without a time are stamped
            // with it.
            clock = frame.now;
            for (const RawInputEvent& event : frame.events)
            {
                input.Queue(event);
            }
            input.Update();
            std::ostringstream out;
            if (input.TouchCount() == 1)
            {
                out << PhaseName(input.GetTouch(0).phase) << ' ' << input.GetTouch(0).duration;
            }
            seen.push_back(out.str());
        }
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(InputTest, MouseStateFollowsButtonsAndPointer)
{
    Input input;
    input.Queue(E::MouseMove({3, 4}));
    input.Queue(E::MouseDown(1, {5, 6}));
    // Press and release arrive together, but the release waits a frame; otherwise the button would
    // never be seen as held.
    input.Queue(E::MouseUp(1, {5, 6}));
    input.Update();
    // The press carries a position too, and it replaces the one of the earlier move.
    EXPECT_EQ(input.MousePosition(), glm::vec2(5, 6));
    EXPECT_TRUE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButton(1));
    EXPECT_FALSE(input.GetMouseButtonUp(1));
    input.Update();
    EXPECT_FALSE(input.GetMouseButtonDown(1));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    EXPECT_FALSE(input.GetMouseButton(1));
    // Button numbers that were not pressed or cannot exist read false instead of throwing.
    EXPECT_FALSE(input.GetMouseButton(7));
    EXPECT_FALSE(input.GetMouseButtonDown(-1));
}

TEST(InputTest, MouseWithoutTouchEmulationMakesNoFinger)
{
    Input input;
    // Set before the events are queued, so the press of button 0 still counts as a button but
    // makes no touch.
    input.SetMouseEmulatesTouch(false);
    input.Queue(E::MouseDown(0, {5, 6}));
    input.Queue(E::MouseWheel({5, 6}, 1));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    // The wheel came after the press, so it waits for the next frame and shows once.
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
    input.Update();
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 1));
    EXPECT_EQ(input.TouchCount(), 0);
    input.Update();
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 0));
}

// Unlike buttons and keys, a touch index has to be valid: with one touch only 0 is, and both
// neighbours throw.
TEST(InputTest, GetTouchOutsideTheListThrows)
{
    Input input;
    input.Queue(E::FingerDown(1, {0, 0}));
    input.Update();
    EXPECT_NO_THROW(input.GetTouch(0));
    EXPECT_THROW(input.GetTouch(1), OutOfRangeError);
    EXPECT_THROW(input.GetTouch(-1), OutOfRangeError);
}

// Needs two touches in the list, as GetTouch throws otherwise.
float FingerDistance(const Input& input)
{
    return glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
}

TEST(InputTest, WheelIsATwoFingerPinchAroundThePointer)
{
    Input input;
    // The values act as the first distance from the pointer, the distance per wheel step and the
    // smallest distance. Around x 300 the fingers start at 200 and 400.
    input.SetPinchEmulation({100.0f, 20.0f, 10.0f});
    input.Queue(E::MouseWheel({300, 500}, 1));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 200,500 +0,0; 1 Began 400,500 +0,0");

    // The step of the wheel shows only now, since the first frame is taken up by Began: 100 + 20
    // gives 120, so the fingers stand at 180 and 420.
    input.Update();
    EXPECT_EQ(Describe(input), "0 Moved 180,500 +-20,0; 1 Moved 420,500 +20,0");

    // The wheel keeps turning: the same two fingers keep moving apart.
    input.Queue(E::MouseWheel({300, 500}, 2));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 2);
    // Two more steps: 120 + 2 * 20 gives 160 on either side of the pointer.
    EXPECT_FLOAT_EQ(FingerDistance(input), 2 * 160.0f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);

    // Turning back brings them together, never closer than the minimum.
    input.Queue(E::MouseWheel({300, 500}, -50));
    input.Update();
    // 160 - 50 * 20 would be far below zero, so the distance stops at 10.
    EXPECT_FLOAT_EQ(FingerDistance(input), 2 * 10.0f);

    // Once the wheel rests the fingers lift, then vanish.
    input.Update();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);

    // A later turn starts a fresh pinch at the start distance.
    input.Queue(E::MouseWheel({100, 100}, -1));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 0,100 +0,0; 1 Began 200,100 +0,0");
    input.Update();
    // One step back from the start distance: 100 - 20 gives 80.
    EXPECT_FLOAT_EQ(FingerDistance(input), 2 * 80.0f);
}

TEST(InputTest, ControlDragIsATwoFingerPinchInsteadOfTheMouseFinger)
{
    Input input;
    input.SetPinchEmulation({100.0f, 20.0f, 10.0f});
    // Control has to be down before the button: the press decides whether the drag is a pinch or a
    // single finger.
    input.Queue(E::KeyDown(Key::LeftControl));
    input.Queue(E::MouseDown(0, {300, 500}));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 200,500 +0,0; 1 Began 400,500 +0,0");

    // Up spreads, down pinches; sideways movement of the pointer does not move the pair.
    input.Queue(E::MouseMove({350, 550}));
    input.Update();
    // The pointer went up by 50, so the distance grows from 100 to 150, one unit per pixel. The
    // centre stays at x 300, where the button was pressed, though the pointer is at 350.
    EXPECT_EQ(Describe(input), "0 Moved 150,500 +-50,0; 1 Moved 450,500 +50,0");
    input.Queue(E::MouseMove({350, 420}));
    input.Update();
    // Measured from the press and not from the last move: 420 is 80 below 500, which leaves 100 -
    // 80 = 20.
    EXPECT_FLOAT_EQ(FingerDistance(input), 2 * 20.0f);

    // Releasing Control mid-drag keeps the pinch until the button comes up.
    input.Queue(E::KeyUp(Key::LeftControl));
    input.Queue(E::MouseUp(0, {350, 420}));
    input.Update();
    EXPECT_EQ(input.TouchCount(), 2);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Ended);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);

    // Without Control the same drag is one finger again.
    input.Queue(E::MouseDown(0, {300, 500}));
    input.Update();
    EXPECT_EQ(Describe(input), "0 Began 300,500 +0,0");
}

TEST(InputTest, EscapeAndBackAreTheCancelButton)
{
    struct Case
    {
        Key key;
    };
    for (const Case& c : {Case{Key::Escape}, Case{Key::Back}})
    {
        // Printed as a number, since the key has no text form here.
        SCOPED_TRACE(static_cast<int>(c.key));
        Input input;
        input.Queue(E::KeyDown(c.key));
        input.Queue(E::KeyUp(c.key));
        input.Update();
        EXPECT_TRUE(input.GetButtonDown("Cancel"));
        // The button counts as held in the frame of its press, although its release is already
        // queued.
        EXPECT_TRUE(input.GetButton("Cancel"));
        EXPECT_TRUE(input.GetKeyDown(c.key));
        EXPECT_FALSE(input.GetButtonUp("Cancel"));

        // The release arrived in the same frame but shows in the next one.
        input.Update();
        EXPECT_FALSE(input.GetButtonDown("Cancel"));
        EXPECT_TRUE(input.GetButtonUp("Cancel"));
        EXPECT_FALSE(input.GetButton("Cancel"));

        // A release shows for a single frame as well.
        input.Update();
        EXPECT_FALSE(input.GetButtonUp("Cancel"));
        EXPECT_FALSE(input.GetKey(c.key));
    }
}

TEST(InputTest, KeyRepeatDoesNotPressAgainAndUnknownButtonsReadFalse)
{
    Input input;
    input.Queue(E::KeyDown(Key::Escape));
    input.Update();
    // A second press without a release between them is what a held key sends when it repeats.
    input.Queue(E::KeyDown(Key::Escape));
    input.Update();
    EXPECT_FALSE(input.GetButtonDown("Cancel"));
    EXPECT_TRUE(input.GetButton("Cancel"));
    EXPECT_FALSE(input.GetButton("Submit"));
    // Button names are matched with their case, so "cancel" is as unknown as "Submit".
    EXPECT_FALSE(input.GetButtonDown("cancel"));
    EXPECT_FALSE(input.GetKeyDown(Key::Unknown));
    EXPECT_FALSE(input.GetKey(Key::Count));
}

TEST(InputTest, SafeAreaIsTheScreenUntilSet)
{
    Input input(720, 1280);
    EXPECT_EQ(input.SafeArea(), (PixelRect{0, 0, 720, 1280}));

    input.Queue(E::ScreenResize(1080, 1920));
    // A queued resize takes effect here, while SetScreenSize further down works without an update.
    input.Update();
    EXPECT_EQ(input.ScreenWidth(), 1080);
    EXPECT_EQ(input.ScreenHeight(), 1920);
    EXPECT_EQ(input.SafeArea(), (PixelRect{0, 0, 1080, 1920}));

    const PixelRect notch{0, 60, 1080, 1780};
    input.SetSafeArea(notch);
    input.SetScreenSize(1000, 2000);
    // An area that was set stays as it is when the screen changes size; clearing it makes the area
    // follow the screen again.
    EXPECT_EQ(input.SafeArea(), notch);

    input.ClearSafeArea();
    EXPECT_EQ(input.SafeArea(), (PixelRect{0, 0, 1000, 2000}));
}
} // namespace
} // namespace engine
