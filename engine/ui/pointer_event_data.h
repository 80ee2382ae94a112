// What the event system tells a handler about one finger: where it is, where it went down, what it hit and
// which objects hold its press and drag.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/node.h"

#include <glm/vec2.hpp>

namespace engine
{
class Graphic;

struct RaycastResult
{
    Handle<Node> node;
    Graphic* graphic = nullptr; // valid in the frame of the raycast
    int drawIndex = -1;         // order among the graphics drawn this frame (higher is on top)
    glm::vec2 screenPosition{0.0f, 0.0f};

    bool IsValid() const { return static_cast<bool>(node); }
};

class PointerEventData
{
public:
    int pointerId = 0;
    // Screen pixels, origin bottom-left, y up.
    glm::vec2 position{0.0f, 0.0f};
    // Movement since the previous frame.
    glm::vec2 delta{0.0f, 0.0f};
    glm::vec2 pressPosition{0.0f, 0.0f};

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object the press went to (the nearest down or click handler), the topmost object hit at the press,
    // the nearest click handler at the press, and the nearest drag handler at the press.
    Handle<Node> pointerPress;
    Handle<Node> rawPointerPress;
    Handle<Node> pointerClick;
    Handle<Node> pointerDrag;

    bool eligibleForClick = false;
    bool dragging = false;
    // A potential-drag handler may switch this off to begin dragging at the first movement (sliders do).
    bool useDragThreshold = true;
    bool pressed = false;
    // Screen pixels per canvas unit of the canvas hit at the press.
    float pressScale = 1.0f;
    std::int64_t lastFrame = -1;

    bool used = false;
    void Use() { used = true; }
};
} // namespace engine
