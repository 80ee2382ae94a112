/*
 * Decides at the start of a drag whether this view or its ancestors get it, and keeps to that
 * choice until the drag ends. The choice is held in routeToParent, which OnBeginDrag sets, OnDrag
 * follows and OnEndDrag clears.
 */
#include "framework/widgets/scroll_view_extension.h"

#include <cmath>

void ScrollViewExtension::OnInitializePotentialDrag(engine::PointerEventData& eventData)
{
    // The direction is not known yet, so both the ancestors and this view prepare for the drag.
    DoForParents<engine::IInitializePotentialDragHandler>([&](engine::IInitializePotentialDragHandler& handler)
                                                          { handler.OnInitializePotentialDrag(eventData); });
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollViewExtension::OnBeginDrag(engine::PointerEventData& eventData)
{
    const float dx = std::abs(eventData.delta.x);
    const float dy = std::abs(eventData.delta.y);
    // With horizontal scrolling off, a delta of (8, 3) goes to the ancestors and (3, 8) scrolls
    // this view. A tie such as (5, 5) stays here, as both comparisons are strict.
    if ((!Horizontal() && dx > dy) || (!Vertical() && dx < dy))
    {
        routeToParent = true;
        DoForParents<engine::IBeginDragHandler>([&](engine::IBeginDragHandler& handler)
                                                { handler.OnBeginDrag(eventData); });
    }
    else
    {
        routeToParent = false;
        ScrollRect::OnBeginDrag(eventData);
    }
}

void ScrollViewExtension::OnDrag(engine::PointerEventData& eventData)
{
    if (routeToParent)
    {
        DoForParents<engine::IDragHandler>([&](engine::IDragHandler& handler) { handler.OnDrag(eventData); });
    }
    else
    {
        ScrollRect::OnDrag(eventData);
    }
}

void ScrollViewExtension::OnEndDrag(engine::PointerEventData& eventData)
{
    if (routeToParent)
    {
        DoForParents<engine::IEndDragHandler>([&](engine::IEndDragHandler& handler) { handler.OnEndDrag(eventData); });
    }
    else
    {
        ScrollRect::OnEndDrag(eventData);
    }
    // Cleared after the end is delivered, so the side that got the beginning also gets the end.
    routeToParent = false;
}
