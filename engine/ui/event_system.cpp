/*
 * Process keeps one PointerEventData per finger in _pointers from frame to frame, refreshes its
 * position and topmost hit, and hands it to Press, Move or Release according to the touch phase.
 * Press chooses the press, click and drag targets by climbing from the hit node. Move and Release
 * deliver to those stored targets, whatever is under the finger by then; only the click also looks
 * at the current hit. Targets are held as handles and resolved again between deliveries, because a
 * handler may destroy nodes.
 */
#include "engine/ui/event_system.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>

namespace engine
{
using namespace execute_events;

EventSystem* EventSystem::Current(Engine& engine)
{
    UiSystem* system = UiSystem::Find(&engine);
    return system ? system->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable()
{
    if (Engine* engine = GetEngine())
    {
        UiSystem::For(*engine).AddEventSystem(*this);
    }
}

void EventSystem::OnDisable()
{
    if (UiSystem* system = UiSystem::Find(GetEngine()))
    {
        system->RemoveEventSystem(*this);
    }
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const
{
    UiSystem* system = UiSystem::Find(GetEngine());
    return system ? system->RaycastAll(screenPoint) : std::vector<RaycastResult>{};
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const
{
    const PointerEventData* p = Pointer(fingerId);
    // _frame counts Process calls, so a finger absent from the latest call reports false even
    // though its record is still in the map.
    return p != nullptr && p->lastFrame == _frame && p->pointerCurrentRaycast.IsValid();
}

const PointerEventData* EventSystem::Pointer(int fingerId) const
{
    auto it = _pointers.find(fingerId);
    return it == _pointers.end() ? nullptr : &it->second;
}

// Falls back from the node's own canvas to the first root canvas and then to 1, so a press that
// hits nothing still gets a scale for the drag threshold.
float EventSystem::ScaleAt(Node* node) const
{
    if (node != nullptr)
    {
        if (RectTransform* rect = node->GetComponent<RectTransform>())
        {
            if (Canvas* canvas = rect->GetCanvas())
            {
                return canvas->ScaleFactor();
            }
        }
    }
    if (UiSystem* system = UiSystem::Find(GetEngine()))
    {
        std::vector<Canvas*> canvases = system->RootCanvases();
        if (!canvases.empty())
        {
            return canvases.front()->ScaleFactor();
        }
    }
    return 1.0f;
}

void EventSystem::Process(const std::vector<Touch>& touches)
{
    ++_frame;
    for (const Touch& touch : touches)
    {
        PointerEventData& p = _pointers[touch.fingerId];
        p.pointerId = touch.fingerId;
        p.position = touch.position;
        p.delta = touch.deltaPosition;
        p.lastFrame = _frame;
        std::vector<RaycastResult> hits = RaycastAll(touch.position);
        // With no hit, an empty result replaces the one from the previous frame, so Release cannot
        // click something the finger has left.
        p.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        switch (touch.phase)
        {
        case TouchPhase::Began:
            // The old press is closed as canceled before Press overwrites its targets: they get
            // pointer-up and, if dragging, end-drag, but no click.
            if (p.pressed)
            {
                Release(p, true); // a lift we never saw
            }
            Press(p);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            Move(p);
            break;
        case TouchPhase::Ended:
            Release(p, false);
            break;
        case TouchPhase::Canceled:
            Release(p, true);
            break;
        }
    }
}

void EventSystem::UpdateSelection(Node* over)
{
    Node* selectable = nullptr;
    for (Node* n = over; n != nullptr; n = n->Parent())
    {
        if (Selectable* s = n->GetComponent<Selectable>(); s != nullptr && s->IsActiveAndEnabled())
        {
            // The nearest active Selectable decides alone. If it is not interactable the walk
            // stops and the selection becomes null instead of passing to an ancestor; a press over
            // no Selectable clears it as well.
            selectable = s->IsInteractable() ? n : nullptr;
            break;
        }
    }
    if (selectable != CurrentSelectedGameObject())
    {
        SetSelectedGameObject(selectable);
    }
}

void EventSystem::Press(PointerEventData& p)
{
    Node* over = p.pointerCurrentRaycast.node.Get();
    p.pressed = true;
    p.used = false;
    p.eligibleForClick = true;
    p.dragging = false;
    // Set before any handler runs, so a handler called during the press can turn it off and Move
    // will then start the drag on any movement.
    p.useDragThreshold = true;
    p.delta = {0.0f, 0.0f};
    p.pressPosition = p.position;
    p.pointerPressRaycast = p.pointerCurrentRaycast;
    p.pressScale = ScaleAt(over);
    // Done ahead of the pointer-down handlers, so a selection made by one of them is kept.
    UpdateSelection(over);

    Node* pressed = ExecuteHierarchy<IPointerDownHandler>(over, p, &IPointerDownHandler::OnPointerDown);
    // With no pointer-down handler in the chain, the click handler's node stands in as the pressed
    // object and can still receive pointer-up.
    if (pressed == nullptr)
    {
        pressed = GetEventHandler<IPointerClickHandler>(over);
    }
    p.pointerPress = Handle<Node>(pressed);
    p.rawPointerPress = Handle<Node>(over);
    p.pointerClick = Handle<Node>(GetEventHandler<IPointerClickHandler>(over));
    p.pointerDrag = Handle<Node>(GetEventHandler<IDragHandler>(over));
    if (Node* drag = p.pointerDrag.Get())
    {
        Execute<IInitializePotentialDragHandler>(drag, p, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
}

void EventSystem::Move(PointerEventData& p)
{
    if (!p.pressed)
    {
        return;
    }
    Node* drag = p.pointerDrag.Get();
    if (drag == nullptr)
    {
        return;
    }
    if (!p.dragging)
    {
        float distance = glm::length(p.position - p.pressPosition);
        // Distance is measured from the press position, so slow movement adds up over frames. With
        // a threshold of 10 and a press scale of 0.5, the drag starts at 5 pixels.
        bool start = p.useDragThreshold ? distance >= _dragThreshold * p.pressScale : distance > 0.0f;
        if (start)
        {
            Execute<IBeginDragHandler>(drag, p, &IBeginDragHandler::OnBeginDrag);
            p.dragging = true;
        }
    }
    // The frame that starts a drag carries on below, so begin-drag and the first drag event can
    // arrive in the same call.
    if (!p.dragging)
    {
        return;
    }
    // A drag is never a tap, even when the pressed object is the dragged one; a press held by another object
    // ends for it as soon as the drag takes over.
    p.eligibleForClick = false;
    if (p.pointerPress && p.pointerPress.Get() != drag)
    {
        Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);
        // Cleared so that Release does not send this object a second pointer-up.
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    if (p.delta.x != 0.0f || p.delta.y != 0.0f)
    {
        Execute<IDragHandler>(p.pointerDrag.Get(), p, &IDragHandler::OnDrag);
    }
}

void EventSystem::Release(PointerEventData& p, bool canceled)
{
    if (!p.pressed)
    {
        return;
    }
    Node* over = p.pointerCurrentRaycast.node.Get();
    Execute<IPointerUpHandler>(p.pointerPress.Get(), p, &IPointerUpHandler::OnPointerUp);
    Node* clickHere = GetEventHandler<IPointerClickHandler>(over);
    Node* click = p.pointerClick.Get();
    // Both lookups climb to the nearest click handler, so pressing on one child of a button and
    // lifting over another still clicks it.
    if (!canceled && p.eligibleForClick && click != nullptr && click == clickHere)
    {
        Execute<IPointerClickHandler>(click, p, &IPointerClickHandler::OnPointerClick);
    }
    if (p.dragging)
    {
        Execute<IEndDragHandler>(p.pointerDrag.Get(), p, &IEndDragHandler::OnEndDrag);
    }
    // The state is cleared after the handlers have run, so during pointer-up, click and end-drag
    // they can still read the press targets and the dragging flag.
    p.pressed = false;
    p.eligibleForClick = false;
    p.dragging = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    p.pointerClick.Reset();
    p.pointerDrag.Reset();
}
} // namespace engine
