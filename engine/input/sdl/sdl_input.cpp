/*
 * Translates SDL events into raw input events and queues them on Input, which applies them at its
 * next Update(), so events polled after that call show a frame later. Handle() picks the case,
 * drops copies and key repeats, converts the position and passes the result through QueueAt(),
 * which works out when it happened. SDL's y runs down from the top while Input's runs up, so each
 * position is flipped with the height kept here. The constructor and the resize case keep that
 * size current.
 */
#include "engine/input/sdl/sdl_input.h"

#include "engine/input/input.h"

#include <SDL.h>
#include <algorithm>

namespace engine
{
namespace
{
// The three range cases add an offset to the first Key of a run, so A to Z, Num1 to Num9 and F1 to
// F12 must each stay consecutive and in this order in Key. For example, SDL_SCANCODE_C is 2 past A
// and gives Key::A + 2.
Key KeyFromScancode(SDL_Scancode code)
{
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
    {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    }
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
    {
        return static_cast<Key>(static_cast<int>(Key::Num1) + (code - SDL_SCANCODE_1));
    }
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
    {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    }
    switch (code)
    {
    // SDL places 0 after 9, not before 1, so it falls outside the digit range above.
    case SDL_SCANCODE_0:
        return Key::Num0;
    case SDL_SCANCODE_ESCAPE:
        return Key::Escape;
    case SDL_SCANCODE_AC_BACK:
        return Key::Back;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        return Key::Enter;
    case SDL_SCANCODE_SPACE:
        return Key::Space;
    case SDL_SCANCODE_BACKSPACE:
        return Key::Backspace;
    case SDL_SCANCODE_TAB:
        return Key::Tab;
    case SDL_SCANCODE_LEFT:
        return Key::Left;
    case SDL_SCANCODE_RIGHT:
        return Key::Right;
    case SDL_SCANCODE_UP:
        return Key::Up;
    case SDL_SCANCODE_DOWN:
        return Key::Down;
    case SDL_SCANCODE_LCTRL:
        return Key::LeftControl;
    case SDL_SCANCODE_RCTRL:
        return Key::RightControl;
    case SDL_SCANCODE_LSHIFT:
        return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT:
        return Key::RightShift;
    case SDL_SCANCODE_LALT:
        return Key::LeftAlt;
    case SDL_SCANCODE_RALT:
        return Key::RightAlt;
    default:
        return Key::Unknown;
    }
}

// SDL numbers the middle button before the right one, while Input wants right as 1 and middle as
// 2, so a plain subtraction would swap them. Extra buttons give -1, which Handle() drops.
int MouseButtonIndex(Uint8 button)
{
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

// SDL's time for the event, moved onto input's clock: a press and release read in the same poll keep the time
// between them, however long the frame. Events without a time are stamped by input.
void QueueAt(Input& input, const SDL_Event& source, RawInputEvent event)
{
    if (source.common.timestamp != 0)
    {
        // The unsigned subtraction stays right when SDL's millisecond counter wraps. Read as
        // signed, a timestamp slightly ahead of the counter is negative and becomes 0, so no event
        // is dated in the future.
        const auto age = static_cast<Sint32>(SDL_GetTicks() - source.common.timestamp);
        // With Now() at 12.0 and an event 16 ms old, the time is 11.984.
        event.time = input.Now() - static_cast<double>(std::max(age, 0)) / 1000.0;
    }
    input.Queue(event);
}
} // namespace

// Keeps a reference, so input must outlive this object. Without a window, the size Input already
// has is used to convert positions.
SdlInput::SdlInput(Input& input, SDL_Window* window) : _input(input)
{
    if (window != nullptr)
    {
        SDL_GetWindowSize(window, &_width, &_height);
        _input.SetScreenSize(_width, _height);
    }
    else
    {
        _width = _input.ScreenWidth();
        _height = _input.ScreenHeight();
    }
}

void SdlInput::SetHints()
{
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// True means the event was input, even if nothing was queued for it, as with a repeat or an
// unmapped key.
bool SdlInput::Handle(const SDL_Event& event)
{
    const auto height = static_cast<float>(_height);
    switch (event.type)
    {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // Input makes its own finger from the mouse, so SDL's copy would add a second one for the
        // same press.
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID)
        {
            return true;
        }
        // Keep platform ids clear of the negative ids Input reserves for the mouse and pinch.
        const std::int64_t id = event.tfinger.fingerId & INT64_MAX;
        // SDL gives finger positions as fractions of the window: y 0.25 in a height of 1280
        // becomes 960.
        const glm::vec2 at{event.tfinger.x * static_cast<float>(_width), (1.0f - event.tfinger.y) * height};
        const RawInputType type = event.type == SDL_FINGERDOWN     ? RawInputType::FingerDown
                                  : event.type == SDL_FINGERMOTION ? RawInputType::FingerMove
                                                                   : RawInputType::FingerUp;
        QueueAt(_input, event, {type, id, at});
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID)
        {
            return true;
        }
        const int button = MouseButtonIndex(event.button.button);
        if (button >= 0)
        {
            // Mouse positions are already in window units, so only y changes: 100 from the top of
            // a 1280 window becomes 1180.
            const glm::vec2 at{static_cast<float>(event.button.x), height - static_cast<float>(event.button.y)};
            QueueAt(_input, event,
                    event.type == SDL_MOUSEBUTTONDOWN ? RawInputEvent::MouseDown(button, at)
                                                      : RawInputEvent::MouseUp(button, at));
        }
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
        {
            QueueAt(_input, event,
                    RawInputEvent::MouseMove(
                        {static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)}));
        }
        return true;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which != SDL_TOUCH_MOUSEID)
        {
            float notches = event.wheel.preciseY;
            // A flipped wheel reports the opposite sign; negating it keeps positive meaning away
            // from the user.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            {
                notches = -notches;
            }
            QueueAt(_input, event,
                    RawInputEvent::MouseWheel(
                        {static_cast<float>(event.wheel.mouseX), height - static_cast<float>(event.wheel.mouseY)},
                        notches));
        }
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Holding a key makes SDL send more key-down events; only the first is a real press.
        if (event.key.repeat != 0)
        {
            return true;
        }
        const Key key = KeyFromScancode(event.key.keysym.scancode);
        if (key != Key::Unknown)
        {
            QueueAt(_input, event, event.type == SDL_KEYDOWN ? RawInputEvent::KeyDown(key) : RawInputEvent::KeyUp(key));
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        {
            // The new size is used here at once, though Input sees it only when it applies the
            // queue, because later events in the same poll already refer to the resized window.
            _width = event.window.data1;
            _height = event.window.data2;
            _input.Queue(RawInputEvent::ScreenResize(_width, _height));
            return true;
        }
        return false;
    default:
        return false;
    }
}
} // namespace engine
