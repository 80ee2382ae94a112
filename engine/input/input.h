// Per-frame input state: touches with phases, keys, the "Cancel" button, mouse and screen geometry.
// Raw events are queued as they arrive and applied in Update(), once per frame, so every reader in a frame sees
// the same state. Each finger, key and the mouse change state at most once per frame: a Began and an Ended that
// arrive together show in two frames, so a quick tap is never missed.
// On desktop the left mouse button is a finger; the wheel, or a drag with Control held, is a two-finger pinch.
#pragma once

#include "engine/input/key.h"
#include "engine/input/pixel_rect.h"
#include "engine/input/raw_input_event.h"
#include "engine/input/touch.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;

class Input
{
public:
    static constexpr int kMouseButtonCount = 3;
    // Platform finger ids reserved for the mouse and the emulated pinch.
    static constexpr std::int64_t kMouseFinger = -1;
    static constexpr std::int64_t kPinchFingerA = -2;
    static constexpr std::int64_t kPinchFingerB = -3;

    struct PinchEmulation
    {
        // Half the distance between the two emulated fingers when a pinch starts, in pixels.
        float startHalfDistance = 100.0f;
        // How far each finger moves per wheel notch.
        float pixelsPerNotch = 20.0f;
        // The fingers never come closer than twice this.
        float minHalfDistance = 10.0f;
    };

    Input(int screenWidth = 720, int screenHeight = 1280);

    // Makes `input` the engine's Input service (the engine owns it) and updates it at the start of every frame,
    // before the UI reads it.
    static Input& Install(Engine& engine, std::unique_ptr<Input> input);
    static constexpr int kHookOrder = -100;

    // Events without a time take Now().
    void Queue(const RawInputEvent& event);
    // Applies the queued events; call once at the start of each frame.
    void Update();

    // The clock event times are on, in seconds (Install sets the engine's steady clock); without one, 0.
    void SetClock(std::function<double()> now) { _clock = std::move(now); }
    double Now() const { return _clock ? _clock() : 0.0; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    // Throws OutOfRangeError outside 0..TouchCount()-1.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return _touches; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;

    // Virtual buttons by name: "Cancel" is Escape or the system back button. Unknown names read false.
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;

    // Buttons 0 left, 1 right, 2 middle; other numbers read false.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return _mousePosition; }
    // Wheel notches turned this frame.
    glm::vec2 MouseScrollDelta() const { return _scrollDelta; }

    // When off, the mouse only feeds the mouse state (for a build with a real touch screen).
    void SetMouseEmulatesTouch(bool on) { _mouseEmulatesTouch = on; }
    void SetPinchEmulation(const PinchEmulation& settings) { _pinch = settings; }

    int ScreenWidth() const { return _screenWidth; }
    int ScreenHeight() const { return _screenHeight; }
    // Also queued as a ScreenResize event by the backend; setting it directly is for tests and start-up.
    void SetScreenSize(int width, int height);
    // The full screen unless a safe area was set.
    PixelRect SafeArea() const;
    void SetSafeArea(const PixelRect& area) { _safeArea = area; }
    void ClearSafeArea() { _safeArea.reset(); }

private:
    struct Finger
    {
        std::int64_t platformId = 0;
        Touch touch;
        glm::vec2 frameStart{0.0f, 0.0f};
        double downTime = 0.0;
        double lastTime = 0.0;
    };
    struct KeyState
    {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    enum class PinchSource
    {
        None,
        Wheel,
        ControlDrag,
    };

    // Returns false when the event has to wait for the next frame.
    bool ApplyRaw(const RawInputEvent& event, bool& mouseBlocked, std::vector<int>& keysChanged);
    void ApplyMouse(const RawInputEvent& event);
    void ApplyFingers(double now);
    void QueuePinch(RawInputType type, glm::vec2 centre, float half, double time);
    // Queues a finger the mouse makes, at the time of the mouse event.
    void QueueMouseFinger(RawInputEvent event, double time);
    Finger* FindFinger(std::int64_t platformId);
    int FreeFingerId() const;
    bool ControlHeld() const;
    bool FingerEventsPending(std::int64_t platformId) const;

    std::function<double()> _clock;
    std::vector<RawInputEvent> _rawQueue;
    std::vector<RawInputEvent> _fingerQueue;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
    std::array<KeyState, static_cast<size_t>(Key::Count)> _keys{};
    std::array<KeyState, kMouseButtonCount> _mouseButtons{};
    glm::vec2 _mousePosition{0.0f, 0.0f};
    glm::vec2 _scrollDelta{0.0f, 0.0f};
    bool _mouseEmulatesTouch = true;
    PinchEmulation _pinch;
    PinchSource _pinchSource = PinchSource::None;
    glm::vec2 _pinchCentre{0.0f, 0.0f};
    float _pinchHalf = 0.0f;
    float _pinchStartY = 0.0f;
    bool _wheelThisFrame = false;
    int _screenWidth;
    int _screenHeight;
    std::optional<PixelRect> _safeArea;
};
} // namespace engine
