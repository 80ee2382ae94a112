// Delivery of one event to the handlers of one object, or of the nearest object up the tree that has any.
#pragma once

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/ui/pointer_event_data.h"

namespace engine::execute_events
{
// Whether the node has an active and enabled component implementing H.
template <class H> bool HasHandler(const Node& node)
{
    if (!node.IsActiveInHierarchy())
    {
        return false;
    }
    for (H* handler : node.GetComponents<H>())
    {
        auto* component = dynamic_cast<Component*>(handler);
        if (component != nullptr && component->IsActiveAndEnabled())
        {
            return true;
        }
    }
    return false;
}

// The node itself or its nearest ancestor with a handler of H, else nullptr.
template <class H> Node* GetEventHandler(Node* node)
{
    for (Node* n = node; n != nullptr; n = n->Parent())
    {
        if (HasHandler<H>(*n))
        {
            return n;
        }
    }
    return nullptr;
}

// Calls every active handler of H on the node. Returns whether any was called.
template <class H> bool Execute(Node* node, PointerEventData& data, void (H::*method)(PointerEventData&))
{
    if (node == nullptr || !node->IsActiveInHierarchy())
    {
        return false;
    }
    bool any = false;
    Handle<Node> alive(node);
    for (H* handler : node->GetComponents<H>())
    {
        auto* component = dynamic_cast<Component*>(handler);
        if (!alive || component == nullptr || !component->IsActiveAndEnabled())
        {
            continue;
        }
        (handler->*method)(data);
        any = true;
    }
    return any;
}

// Executes on the nearest node with a handler of H, from `node` upwards; returns that node or nullptr.
template <class H> Node* ExecuteHierarchy(Node* node, PointerEventData& data, void (H::*method)(PointerEventData&))
{
    Node* target = GetEventHandler<H>(node);
    if (target != nullptr)
    {
        Execute<H>(target, data, method);
    }
    return target;
}
} // namespace engine::execute_events
