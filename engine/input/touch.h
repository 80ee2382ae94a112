// One finger on the screen as the game sees it in the current frame.
#pragma once

#include <glm/vec2.hpp>

namespace engine
{
enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled,
};

struct Touch
{
    // Small number, the lowest one free when the finger went down; the desktop mouse is 0 when alone.
    int fingerId = 0;
    // Pixels, origin at the bottom-left corner of the screen, y up.
    glm::vec2 position{0.0f, 0.0f};
    // Movement since the previous frame; zero in the Began frame.
    glm::vec2 deltaPosition{0.0f, 0.0f};
    TouchPhase phase = TouchPhase::Began;
    // Seconds since the finger went down, by when its events happened rather than by frames: in the Ended
    // frame, how long it was held, so a quick tap reads short however slow the frames are.
    float duration = 0.0f;
};
} // namespace engine
