// Turns the frame's touches into UI events: raycasts every finger into the canvases (topmost first), sends
// pointer down, up and click, and the drag sequence (initialize-potential-drag at the press, begin-drag once the
// finger has moved past the threshold, drag while it moves, end-drag at the release). Keeps the current
// selection. The engine's UI frame hook feeds it from the Input service before the Update pass; tests may call
// Process directly.
#pragma once

#include "engine/core/component.h"
#include "engine/input/touch.h"
#include "engine/ui/pointer_event_data.h"

#include <map>
#include <vector>

namespace engine
{
class EventSystem : public Clonable<EventSystem>
{
public:
    // The event system the engine's UI hook feeds (the last one enabled), or nullptr.
    static EventSystem* Current(Engine& engine);

    // In canvas units at the reference scale: 10 means 10 pixels on a reference-sized screen and proportionally
    // fewer on a smaller one.
    float PixelDragThreshold() const { return _dragThreshold; }
    void SetPixelDragThreshold(float threshold) { _dragThreshold = threshold; }

    Node* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(Node* node) { _selected = Handle<Node>(node); }
    void ClearSelection() { _selected.Reset(); }

    // Whether finger `fingerId` is down in this frame over an object that takes raycasts.
    bool IsPointerOverGameObject(int fingerId) const;
    // Every raycast target under the point, topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;

    // Handles one frame of touches (each in its phase). Called by the engine hook with Input's touches.
    void Process(const std::vector<Touch>& touches);
    // The state of a finger seen so far, or nullptr.
    const PointerEventData* Pointer(int fingerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Press(PointerEventData& p);
    void Move(PointerEventData& p);
    void Release(PointerEventData& p, bool canceled);
    void UpdateSelection(Node* over);
    float ScaleAt(Node* node) const;

    float _dragThreshold = 10.0f;
    Handle<Node> _selected;
    std::map<int, PointerEventData> _pointers;
    std::int64_t _frame = 0;
};
} // namespace engine
