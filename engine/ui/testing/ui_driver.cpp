/*
 * Plays finger gestures by queuing raw touch events into Input and stepping the driver so that the
 * UI handles them as it would real ones. Gesture helpers first make sure that Input and an event
 * system exist, and those aimed at a node bring the layout up to date before reading its centre.
 * They then queue a down, step, queue moves or let time pass, and finish with an up and another
 * step. The readers at the end query nodes directly and throw when the needed component is absent,
 * so a wrong node is not mistaken for a negative answer.
 */
#include "engine/ui/testing/ui_driver.h"

#include "engine/core/errors.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

namespace engine::testing
{
namespace
{
// Platform ids well away from the desktop mouse's reserved ones.
std::int64_t PlatformId(int finger) { return 1000 + finger; }

Input& RequireInput(Driver& driver)
{
    Engine& engine = driver.GetEngine();
    if (Input* input = engine.Get<Input>())
    {
        return *input;
    }
    return Input::Install(engine, std::make_unique<Input>());
}

// A finger no test helper is using yet in this frame.
constexpr int kHelperFinger = 7;
} // namespace

EventSystem& EnsureUi(Driver& driver)
{
    RequireInput(driver);
    UiSystem& ui = UiSystem::For(driver.GetEngine());
    // An event system that is already current is reused, so repeated calls do not add more nodes
    // to the scene.
    if (EventSystem* current = ui.CurrentEventSystem())
    {
        return *current;
    }
    Node& node = driver.GetScene().CreateNode("EventSystem");
    return node.AddComponent<EventSystem>();
}

void TouchDown(Driver& driver, int finger, glm::vec2 at)
{
    // The down sets up the UI because it opens a touch; the later phases need just the Input
    // queue.
    EnsureUi(driver);
    RequireInput(driver).Queue(RawInputEvent::FingerDown(PlatformId(finger), at));
}

void TouchMove(Driver& driver, int finger, glm::vec2 at)
{
    RequireInput(driver).Queue(RawInputEvent::FingerMove(PlatformId(finger), at));
}

void TouchUp(Driver& driver, int finger, glm::vec2 at)
{
    RequireInput(driver).Queue(RawInputEvent::FingerUp(PlatformId(finger), at));
}

void TouchCancel(Driver& driver, int finger, glm::vec2 at)
{
    RequireInput(driver).Queue(RawInputEvent::FingerCancel(PlatformId(finger), at));
}

glm::vec2 ScreenPoint(const Node& node)
{
    const RectTransform* rect = node.GetComponent<RectTransform>();
    if (rect == nullptr)
    {
        throw MissingKeyError("no RectTransform on " + node.Path());
    }
    return rect->ScreenCenter();
}

Node* HitAt(Driver& driver, glm::vec2 at)
{
    UiSystem& ui = UiSystem::For(driver.GetEngine());
    // Layout is brought up to date first, so rectangles changed since the last frame are hit where
    // they now belong.
    ui.UpdateLayout();
    std::vector<RaycastResult> hits = ui.RaycastAll(at);
    return hits.empty() ? nullptr : hits.front().node.Get();
}

Node* Tap(Driver& driver, glm::vec2 at)
{
    EnsureUi(driver);
    // Looked up before the touch is sent, because handling the tap may change what lies under the
    // point.
    Node* hit = HitAt(driver, at);
    TouchDown(driver, kHelperFinger, at);
    // Stepping between down and up puts the two phases in separate frames.
    driver.Step();
    TouchUp(driver, kHelperFinger, at);
    driver.Step();
    return hit;
}

Node* Tap(Driver& driver, const Node& node)
{
    EnsureUi(driver);
    UiSystem::For(driver.GetEngine()).UpdateLayout();
    return Tap(driver, ScreenPoint(node));
}

Node* Hold(Driver& driver, const Node& node, double seconds)
{
    EnsureUi(driver);
    UiSystem::For(driver.GetEngine()).UpdateLayout();
    glm::vec2 at = ScreenPoint(node);
    Node* hit = HitAt(driver, at);
    TouchDown(driver, kHelperFinger, at);
    driver.Step();
    // This time comes on top of the frame that delivered the down.
    driver.Advance(seconds);
    TouchUp(driver, kHelperFinger, at);
    driver.Step();
    return hit;
}

void Drag(Driver& driver, glm::vec2 from, glm::vec2 delta, int frames)
{
    EnsureUi(driver);
    // At least one move is made, which also keeps the division below away from zero.
    frames = std::max(frames, 1);
    TouchDown(driver, kHelperFinger, from);
    driver.Step();
    for (int i = 1; i <= frames; ++i)
    {
        // Computed from the start point rather than added up, so rounding errors do not build up.
        // A delta of 100 in 4 frames gives 25, 50, 75 and 100, and the up then lands where the
        // last move ended.
        TouchMove(driver, kHelperFinger, from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        driver.Step();
    }
    TouchUp(driver, kHelperFinger, from + delta);
    driver.Step();
}

void Drag(Driver& driver, const Node& node, glm::vec2 delta, int frames)
{
    EnsureUi(driver);
    UiSystem::For(driver.GetEngine()).UpdateLayout();
    Drag(driver, ScreenPoint(node), delta, frames);
}

void Swipe(Driver& driver, glm::vec2 from, glm::vec2 to, double seconds)
{
    // Rounded up to whole frames: 0.15 seconds at 0.02 per frame is 7.5, so 8 moves. A duration of
    // zero still gives one move.
    int frames = std::max(1, static_cast<int>(std::ceil(seconds / driver.FrameDelta())));
    Drag(driver, from, to - from, frames);
}

void Pinch(Driver& driver, glm::vec2 centre, float startDistance, float endDistance, int frames)
{
    EnsureUi(driver);
    frames = std::max(frames, 1);
    // Puts the fingers half the distance to either side of the centre: 200 apart means 100 left
    // for finger 0 and 100 right for finger 1.
    auto place = [&](float distance, int finger)
    { return centre + glm::vec2(finger == 0 ? -0.5f : 0.5f, 0.0f) * distance; };
    TouchDown(driver, kHelperFinger, place(startDistance, 0));
    // Both downs are queued before the step, so the two fingers land in the same frame; their
    // moves and ups are paired likewise.
    TouchDown(driver, kHelperFinger + 1, place(startDistance, 1));
    driver.Step();
    for (int i = 1; i <= frames; ++i)
    {
        // Going from 100 to 200 in 4 frames gives distances of 125, 150, 175 and 200.
        float distance =
            startDistance + (endDistance - startDistance) * static_cast<float>(i) / static_cast<float>(frames);
        TouchMove(driver, kHelperFinger, place(distance, 0));
        TouchMove(driver, kHelperFinger + 1, place(distance, 1));
        driver.Step();
    }
    TouchUp(driver, kHelperFinger, place(endDistance, 0));
    TouchUp(driver, kHelperFinger + 1, place(endDistance, 1));
    driver.Step();
}

std::string Text(const Node& node)
{
    const Label* label = node.GetComponent<Label>();
    if (label == nullptr)
    {
        label = node.GetComponentInChildren<Label>(true);
    }
    if (label == nullptr)
    {
        throw MissingKeyError("no Label on or under " + node.Path());
    }
    return label->PlainText();
}

std::string Text(Driver& driver, std::string_view path) { return Text(driver.Get(path)); }

bool Active(const Node& node) { return node.IsActiveInHierarchy(); }

bool Interactable(const Node& node)
{
    const Selectable* selectable = node.GetComponent<Selectable>();
    if (selectable == nullptr)
    {
        throw MissingKeyError("no Selectable on " + node.Path());
    }
    return selectable->IsInteractable();
}
} // namespace engine::testing
