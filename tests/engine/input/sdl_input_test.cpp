// The SDL backend's translation, fed with hand-built SDL events (no window needed).
#include "engine/input/input.h"
#include "engine/input/sdl/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace engine
{
namespace
{
// Builds a mouse event in window pixels with y counted down from the top. The default id stands
// for a real mouse; passing SDL_TOUCH_MOUSEID marks the event as SDL's mouse copy of a finger.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// Finger coordinates are fractions of the window from 0 to 1, unlike the pixels of a mouse event,
// so callers divide by the window size to name the same spot.
SDL_Event Finger(Uint32 type, SDL_TouchID touch, SDL_FingerID finger, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInputTest, MouseBecomesOneFingerWithYUp)
{
    Input input(720, 1280);
    SdlInput sdl(input, nullptr);
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200));
    // SDL's own copy of the same press as a finger must not make a second touch.
    sdl.Handle(Finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 100.0f / 720, 200.0f / 1280));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    // Flipped against the height: 1280 - 200 = 1080.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 1080));
    EXPECT_EQ(input.MousePosition(), glm::vec2(100, 1080));
}

TEST(SdlInputTest, TouchScreenFingersIgnoreTheirMouseCopies)
{
    Input input(720, 1280);
    SdlInput sdl(input, nullptr);
    sdl.Handle(Finger(SDL_FINGERDOWN, 1, 42, 0.5f, 0.25f));
    // The same spot as the finger in pixels: 0.5 * 720 = 360 and 0.25 * 1280 = 320.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 360, 320, SDL_TOUCH_MOUSEID));
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(360, 960));
    EXPECT_FALSE(input.GetMouseButton(0));
}

TEST(SdlInputTest, AClickReadInOnePollKeepsTheTimeBetweenItsPressAndRelease)
{
    // SDL's ticks say when each event came; input's clock may read anything, only the gap must survive.
    Input input(720, 1280);
    // A frozen clock, so the duration checked below can come only from the event timestamps.
    input.SetClock([] { return 100.0; });
    SdlInput sdl(input, nullptr);
    const Uint32 now = SDL_GetTicks();
    SDL_Event down = MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 200);
    down.common.timestamp = now - 400;
    SDL_Event up = MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 200);
    up.common.timestamp = now - 300;
    sdl.Handle(down);
    sdl.Handle(up);
    input.Update();
    // The press and release arrive together but take two updates to play out: the second one
    // reaches Ended.
    input.Update();
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    // 400 - 300 = 100 ms between the stamps, or 0.1 seconds.
    EXPECT_NEAR(input.GetTouch(0).duration, 0.1f, 0.02f);
}

TEST(SdlInputTest, EscapeAndWindowResize)
{
    Input input(720, 1280);
    SdlInput sdl(input, nullptr);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    // Handle returns true while the program should go on and false once SDL asks it to quit.
    EXPECT_TRUE(sdl.Handle(key));

    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // For this window event data1 is the new width and data2 the new height.
    resize.window.data1 = 400;
    resize.window.data2 = 800;
    EXPECT_TRUE(sdl.Handle(resize));
    // Positions after a resize flip against the new height.
    sdl.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 100));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(sdl.Handle(quit));

    input.Update();
    EXPECT_TRUE(input.GetButtonDown("Cancel"));
    EXPECT_EQ(input.ScreenHeight(), 800);
    ASSERT_EQ(input.TouchCount(), 1);
    // 800 - 100 = 700; the old height would have given 1180.
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 700));
}
} // namespace
} // namespace engine
