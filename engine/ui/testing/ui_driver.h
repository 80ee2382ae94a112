// Test driver helpers for screens: taps, holds, drags, swipes and pinches go through Input and the event system
// like a real finger (so blocking, interactability and bubbling take part), plus readers of what a screen shows.
// Positions are screen pixels, origin bottom-left, y up. Each helper steps the frames it needs.
#pragma once

#include "engine/testing/driver.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>

namespace engine
{
class EventSystem;
class Node;
} // namespace engine

namespace engine::testing
{
// Installs what the helpers need when missing: the Input service, the UI service, and an "EventSystem" node in
// the current scene. Returns the current event system.
EventSystem& EnsureUi(Driver& driver);

// ---- Raw touches: queued into Input, seen from the next Step on (each phase in its own frame) ----
void TouchDown(Driver& driver, int finger, glm::vec2 at);
void TouchMove(Driver& driver, int finger, glm::vec2 at);
void TouchUp(Driver& driver, int finger, glm::vec2 at);
void TouchCancel(Driver& driver, int finger, glm::vec2 at);

// The centre of the node's rectangle on screen (MissingKeyError for a node without a RectTransform).
glm::vec2 ScreenPoint(const Node& node);
// The topmost raycast target at the point, or nullptr.
Node* HitAt(Driver& driver, glm::vec2 at);

// Finger down and up at the node's centre (two frames). Returns what the finger hit, which is not the node when
// something covers it.
Node* Tap(Driver& driver, const Node& node);
Node* Tap(Driver& driver, glm::vec2 at);
// Finger down at the node's centre, held still for `seconds`, then up.
Node* Hold(Driver& driver, const Node& node, double seconds);
// Finger down at the node's centre, moved by `delta` in `frames` equal steps, then up.
void Drag(Driver& driver, const Node& node, glm::vec2 delta, int frames = 10);
void Drag(Driver& driver, glm::vec2 from, glm::vec2 delta, int frames = 10);
// A quick straight stroke from one point to another taking `seconds`.
void Swipe(Driver& driver, glm::vec2 from, glm::vec2 to, double seconds = 0.15);
// Two fingers about `centre`, from `startDistance` apart to `endDistance` apart, horizontally, in `frames` steps.
void Pinch(Driver& driver, glm::vec2 centre, float startDistance, float endDistance, int frames = 10);

// ---- Readers ----
// The plain text (markup removed) of the label on the node, else of the first label below it, inactive ones
// included; MissingKeyError when there is none.
std::string Text(const Node& node);
std::string Text(Driver& driver, std::string_view path);
bool Active(const Node& node);
// The selectable on the node: its own flag and its canvas groups; MissingKeyError without a selectable.
bool Interactable(const Node& node);
} // namespace engine::testing
