// What a platform backend hands to Input: one low-level event, in screen pixels with origin bottom-left, y up.
// Tests build these directly instead of going through a window system.
#pragma once

#include "engine/input/key.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>

namespace engine
{
enum class RawInputType
{
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseDown,
    MouseUp,
    MouseMove,
    MouseWheel,
    KeyDown,
    KeyUp,
    ScreenResize,
};

struct RawInputEvent
{
    RawInputType type = RawInputType::MouseMove;
    // Finger events: the platform's finger id (any value but the reserved negative ones below).
    // Mouse button events: 0 left, 1 right, 2 middle.
    std::int64_t id = 0;
    // Finger and mouse position; for ScreenResize the new width and height.
    glm::vec2 position{0.0f, 0.0f};
    // MouseWheel: notches, y positive when turned away from the user.
    glm::vec2 wheel{0.0f, 0.0f};
    Key key = Key::Unknown;
    // When it happened, in seconds on Input's clock; without one, Input takes the time it is queued.
    std::optional<double> time = std::nullopt;

    static RawInputEvent FingerDown(std::int64_t finger, glm::vec2 at)
    {
        return {RawInputType::FingerDown, finger, at};
    }
    static RawInputEvent FingerMove(std::int64_t finger, glm::vec2 at)
    {
        return {RawInputType::FingerMove, finger, at};
    }
    static RawInputEvent FingerUp(std::int64_t finger, glm::vec2 at) { return {RawInputType::FingerUp, finger, at}; }
    static RawInputEvent FingerCancel(std::int64_t finger, glm::vec2 at)
    {
        return {RawInputType::FingerCancel, finger, at};
    }
    static RawInputEvent MouseDown(int button, glm::vec2 at) { return {RawInputType::MouseDown, button, at}; }
    static RawInputEvent MouseUp(int button, glm::vec2 at) { return {RawInputType::MouseUp, button, at}; }
    static RawInputEvent MouseMove(glm::vec2 at) { return {RawInputType::MouseMove, 0, at}; }
    static RawInputEvent MouseWheel(glm::vec2 at, float notches)
    {
        return {RawInputType::MouseWheel, 0, at, {0.0f, notches}};
    }
    static RawInputEvent KeyDown(Key k) { return {RawInputType::KeyDown, 0, {}, {}, k}; }
    static RawInputEvent KeyUp(Key k) { return {RawInputType::KeyUp, 0, {}, {}, k}; }
    static RawInputEvent ScreenResize(int width, int height)
    {
        return {RawInputType::ScreenResize, 0, {static_cast<float>(width), static_cast<float>(height)}};
    }
};
} // namespace engine
