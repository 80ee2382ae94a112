/*
 * Turns queued raw events into a per-frame picture of keys, mouse buttons, scroll and touches.
 * Queue collects events and Update applies them: ApplyRaw changes keys and mouse directly,
 * ApplyMouse can translate the mouse into synthetic fingers, and ApplyFingers plays the finger
 * queue into the touch list. A key, button or finger shows at most one press or release per frame,
 * and events that would break this go back into their queue in order. The key, button and touch
 * getters read the state left by the last Update.
 */
#include "engine/input/input.h"

#include "engine/core/errors.h"

#include <algorithm>

namespace engine
{
namespace
{
size_t KeyIndex(Key key) { return static_cast<size_t>(key); }

bool ValidKey(Key key) { return key != Key::Unknown && key != Key::Count; }

template <typename T> bool Contains(const std::vector<T>& values, const T& value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}
} // namespace

Input::Input(int screenWidth, int screenHeight) : _screenWidth(screenWidth), _screenHeight(screenHeight) {}

void Input::Queue(const RawInputEvent& event)
{
    _rawQueue.push_back(event);
    if (!event.time)
    {
        // An event without a time gets its arrival time, so one held back for later frames still
        // counts from when it came in.
        _rawQueue.back().time = Now();
    }
}

void Input::Update()
{
    const double now = Now();
    // Fingers that ended in the last Update leave here, so Ended or Canceled is visible for
    // exactly one frame. The others start as Stationary from their current position, and
    // ApplyFingers turns that into Moved if they have travelled.
    std::erase_if(_fingers, [](const Finger& f)
                  { return f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled; });
    for (Finger& finger : _fingers)
    {
        finger.frameStart = finger.touch.position;
        finger.touch.phase = TouchPhase::Stationary;
    }
    for (KeyState& key : _keys)
    {
        key.down = key.up = false;
    }
    for (KeyState& button : _mouseButtons)
    {
        button.down = button.up = false;
    }
    _scrollDelta = {0.0f, 0.0f};
    _wheelThisFrame = false;

    // Events that must wait stay in front of the ones that arrive later.
    std::vector<RawInputEvent> pending;
    // Swapping empties the queue so that the loop can refill it with held-back events. A press and
    // release of one key in the same batch thus gives down in this frame and up in the next.
    pending.swap(_rawQueue);
    bool mouseBlocked = false;
    std::vector<int> keysChanged;
    for (const RawInputEvent& event : pending)
    {
        if (!ApplyRaw(event, mouseBlocked, keysChanged))
        {
            _rawQueue.push_back(event);
        }
    }

    // A wheel pinch lifts its fingers once the wheel has rested a frame and their last move has shown.
    if (_pinchSource == PinchSource::Wheel && !_wheelThisFrame && !FingerEventsPending(kPinchFingerA) &&
        !FingerEventsPending(kPinchFingerB))
    {
        // Trace of a single notch: in the first frame the fingers begin and their moves are held
        // back; in the second the pending moves prevent the lift and are then shown; in the third
        // nothing is pending, so the lift is queued here and ApplyFingers ends both fingers.
        QueuePinch(RawInputType::FingerUp, _pinchCentre, _pinchHalf, now);
        _pinchSource = PinchSource::None;
    }

    ApplyFingers(now);
}

// Returns false when the event must wait for a later frame; true means it is finished with, even
// if it was ignored. keysChanged and mouseBlocked carry what has already changed in this batch.
bool Input::ApplyRaw(const RawInputEvent& event, bool& mouseBlocked, std::vector<int>& keysChanged)
{
    switch (event.type)
    {
    case RawInputType::KeyDown:
    case RawInputType::KeyUp:
    {
        if (!ValidKey(event.key))
        {
            return true;
        }
        const int index = static_cast<int>(KeyIndex(event.key));
        // Later events of a changed key all wait, which keeps their order: down, up, down takes
        // three frames.
        if (Contains(keysChanged, index))
        {
            return false;
        }
        KeyState& key = _keys[KeyIndex(event.key)];
        const bool pressing = event.type == RawInputType::KeyDown;
        // Key repeat and unmatched releases change nothing.
        if (key.held == pressing)
        {
            return true;
        }
        key.held = pressing;
        (pressing ? key.down : key.up) = true;
        keysChanged.push_back(index);
        return true;
    }
    case RawInputType::MouseDown:
    case RawInputType::MouseUp:
    {
        // After a button change the rest of the batch's mouse events wait, so the mouse position
        // read in this frame is where the click happened.
        if (mouseBlocked)
        {
            return false;
        }
        if (event.id < 0 || event.id >= kMouseButtonCount)
        {
            return true;
        }
        KeyState& button = _mouseButtons[static_cast<size_t>(event.id)];
        const bool pressing = event.type == RawInputType::MouseDown;
        if (button.held == pressing)
        {
            return true;
        }
        button.held = pressing;
        (pressing ? button.down : button.up) = true;
        _mousePosition = event.position;
        mouseBlocked = true;
        ApplyMouse(event);
        return true;
    }
    case RawInputType::MouseMove:
    case RawInputType::MouseWheel:
        if (mouseBlocked)
        {
            return false;
        }
        _mousePosition = event.position;
        _scrollDelta += event.wheel;
        ApplyMouse(event);
        return true;
    case RawInputType::FingerDown:
    case RawInputType::FingerMove:
    case RawInputType::FingerUp:
    case RawInputType::FingerCancel:
        _fingerQueue.push_back(event);
        return true;
    case RawInputType::ScreenResize:
        SetScreenSize(static_cast<int>(event.position.x), static_cast<int>(event.position.y));
        return true;
    }
    return true;
}

// Relies on ApplyRaw having updated the button state first, since a drag is recognised by the left
// button being held. The result goes into the finger queue, which the same Update then plays.
void Input::ApplyMouse(const RawInputEvent& event)
{
    if (!_mouseEmulatesTouch)
    {
        return;
    }
    const bool leftHeld = _mouseButtons[0].held;
    const double time = event.time.value_or(Now());
    switch (event.type)
    {
    case RawInputType::MouseDown:
        if (event.id != 0)
        {
            return;
        }
        // The source is remembered for the whole drag, so letting go of Control midway does not
        // end the pinch; releasing the left button does.
        if (ControlHeld() && _pinchSource == PinchSource::None)
        {
            _pinchSource = PinchSource::ControlDrag;
            _pinchCentre = event.position;
            _pinchStartY = event.position.y;
            _pinchHalf = _pinch.startHalfDistance;
            QueuePinch(RawInputType::FingerDown, _pinchCentre, _pinchHalf, time);
            return;
        }
        QueueMouseFinger(RawInputEvent::FingerDown(kMouseFinger, event.position), time);
        return;
    case RawInputType::MouseMove:
        if (!leftHeld)
        {
            return;
        }
        // The spread is measured from where the drag began, so it does not drift: with a starting
        // half distance of 100, a pointer 30 above the start gives 130, and coming back gives 100
        // again.
        if (_pinchSource == PinchSource::ControlDrag)
        {
            // Dragging up spreads the fingers, dragging down brings them together.
            _pinchHalf = std::max(_pinch.minHalfDistance, _pinch.startHalfDistance + event.position.y - _pinchStartY);
            QueuePinch(RawInputType::FingerMove, _pinchCentre, _pinchHalf, time);
            return;
        }
        QueueMouseFinger(RawInputEvent::FingerMove(kMouseFinger, event.position), time);
        return;
    case RawInputType::MouseUp:
        if (event.id != 0)
        {
            return;
        }
        if (_pinchSource == PinchSource::ControlDrag)
        {
            QueuePinch(RawInputType::FingerUp, _pinchCentre, _pinchHalf, time);
            _pinchSource = PinchSource::None;
            return;
        }
        QueueMouseFinger(RawInputEvent::FingerUp(kMouseFinger, event.position), time);
        return;
    case RawInputType::MouseWheel:
        if (event.wheel.y == 0.0f || _pinchSource == PinchSource::ControlDrag)
        {
            return;
        }
        if (_pinchSource == PinchSource::None)
        {
            _pinchSource = PinchSource::Wheel;
            _pinchCentre = event.position;
            _pinchHalf = _pinch.startHalfDistance;
            QueuePinch(RawInputType::FingerDown, _pinchCentre, _pinchHalf, time);
        }
        // Unlike the drag, each notch builds on the last: from 100 at 20 pixels per notch, two
        // notches up give 140. The lower bound stops the fingers from closing any further.
        _pinchHalf = std::max(_pinch.minHalfDistance, _pinchHalf + event.wheel.y * _pinch.pixelsPerNotch);
        QueuePinch(RawInputType::FingerMove, _pinchCentre, _pinchHalf, time);
        _wheelThisFrame = true;
        return;
    default:
        return;
    }
}

// Puts the fingers left and right of the centre: centre (400, 300) with half 100 gives (300, 300)
// and (500, 300).
void Input::QueuePinch(RawInputType type, glm::vec2 centre, float half, double time)
{
    const glm::vec2 offset{half, 0.0f};
    QueueMouseFinger({type, kPinchFingerA, centre - offset}, time);
    QueueMouseFinger({type, kPinchFingerB, centre + offset}, time);
}

void Input::QueueMouseFinger(RawInputEvent event, double time)
{
    event.time = time;
    _fingerQueue.push_back(event);
}

// Applies the finger events and rebuilds the touch list. A finger gets at most one phase change
// from its events per call: a tap whose down and up arrive together shows Began now and Ended in
// the next frame.
void Input::ApplyFingers(double now)
{
    std::vector<RawInputEvent> events;
    events.swap(_fingerQueue);
    // A finger that changed phase this frame takes its later events in the next frames.
    std::vector<std::int64_t> blocked;
    for (const RawInputEvent& event : events)
    {
        if (Contains(blocked, event.id))
        {
            _fingerQueue.push_back(event);
            continue;
        }
        // Looked up anew for each event, because the push_back below can move the fingers in
        // memory.
        Finger* finger = FindFinger(event.id);
        switch (event.type)
        {
        case RawInputType::FingerDown:
            if (finger == nullptr)
            {
                Finger added;
                added.platformId = event.id;
                added.touch.fingerId = FreeFingerId();
                added.touch.position = event.position;
                added.touch.phase = TouchPhase::Began;
                added.frameStart = event.position;
                added.downTime = added.lastTime = event.time.value_or(now);
                _fingers.push_back(added);
                blocked.push_back(event.id);
            }
            break;
        case RawInputType::FingerMove:
            if (finger != nullptr)
            {
                finger->touch.position = event.position;
                finger->lastTime = event.time.value_or(now);
            }
            break;
        case RawInputType::FingerUp:
        case RawInputType::FingerCancel:
            if (finger == nullptr)
            {
                break;
            }
            if (event.type == RawInputType::FingerUp)
            {
                // A canceled finger skips this and stays where it was last seen.
                finger->touch.position = event.position;
            }
            // The last movement shows as Moved first, so readers of Moved never miss it.
            if (finger->touch.position != finger->frameStart)
            {
                blocked.push_back(event.id);
                // The position is already stored, so the next Update takes it as frameStart; the
                // comparison above then finds no movement and the finger ends.
                _fingerQueue.push_back(event);
                break;
            }
            finger->touch.phase = event.type == RawInputType::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            finger->lastTime = event.time.value_or(now);
            blocked.push_back(event.id);
            break;
        default:
            break;
        }
    }

    // Rebuilt on every Update, so a reference from GetTouch must not be kept beyond the frame.
    _touches.clear();
    for (Finger& finger : _fingers)
    {
        finger.touch.deltaPosition = finger.touch.position - finger.frameStart;
        // A lifted finger's time stops at its release; one still down keeps counting.
        const bool lifted = finger.touch.phase == TouchPhase::Ended || finger.touch.phase == TouchPhase::Canceled;
        const double until = lifted ? finger.lastTime : std::max(finger.lastTime, now);
        // Down at 10.0 and released at 10.25 gives 0.25, even if the frame runs at 10.3. The floor
        // of 0 covers an event time earlier than the down.
        finger.touch.duration = static_cast<float>(std::max(0.0, until - finger.downTime));
        if (finger.touch.phase == TouchPhase::Stationary && finger.touch.deltaPosition != glm::vec2{0.0f, 0.0f})
        {
            finger.touch.phase = TouchPhase::Moved;
        }
        _touches.push_back(finger.touch);
    }
}

Input::Finger* Input::FindFinger(std::int64_t platformId)
{
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [platformId](const Finger& f) { return f.platformId == platformId; });
    return it == _fingers.end() ? nullptr : &*it;
}

// Gives the lowest number not in use, so ids stay small and are reused: with 0 and 2 taken the
// answer is 1.
int Input::FreeFingerId() const
{
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.touch.fingerId == id; }))
    {
        ++id;
    }
    return id;
}

bool Input::ControlHeld() const { return GetKey(Key::LeftControl) || GetKey(Key::RightControl); }

bool Input::FingerEventsPending(std::int64_t platformId) const
{
    return std::any_of(_fingerQueue.begin(), _fingerQueue.end(),
                       [platformId](const RawInputEvent& e) { return e.id == platformId; });
}

const Touch& Input::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount())
    {
        throw OutOfRangeError("Touch index out of range");
    }
    return _touches[static_cast<size_t>(index)];
}

bool Input::GetKey(Key key) const { return ValidKey(key) && _keys[KeyIndex(key)].held; }
bool Input::GetKeyDown(Key key) const { return ValidKey(key) && _keys[KeyIndex(key)].down; }
bool Input::GetKeyUp(Key key) const { return ValidKey(key) && _keys[KeyIndex(key)].up; }

// Knows one name, "Cancel", which Escape or Back holds down; any other name gives false.
bool Input::GetButton(std::string_view name) const
{
    return name == "Cancel" && (GetKey(Key::Escape) || GetKey(Key::Back));
}

bool Input::GetButtonDown(std::string_view name) const
{
    return name == "Cancel" && (GetKeyDown(Key::Escape) || GetKeyDown(Key::Back));
}

bool Input::GetButtonUp(std::string_view name) const
{
    return name == "Cancel" && (GetKeyUp(Key::Escape) || GetKeyUp(Key::Back));
}

// An index outside the range gives false, unlike GetTouch, which throws.
bool Input::GetMouseButton(int button) const
{
    return button >= 0 && button < kMouseButtonCount && _mouseButtons[static_cast<size_t>(button)].held;
}

bool Input::GetMouseButtonDown(int button) const
{
    return button >= 0 && button < kMouseButtonCount && _mouseButtons[static_cast<size_t>(button)].down;
}

bool Input::GetMouseButtonUp(int button) const
{
    return button >= 0 && button < kMouseButtonCount && _mouseButtons[static_cast<size_t>(button)].up;
}

void Input::SetScreenSize(int width, int height)
{
    _screenWidth = width;
    _screenHeight = height;
}

PixelRect Input::SafeArea() const
{
    // Without a safe area of its own the whole screen is used, worked out at each call so that it
    // follows a resize.
    return _safeArea.value_or(
        PixelRect{0.0f, 0.0f, static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)});
}
} // namespace engine
