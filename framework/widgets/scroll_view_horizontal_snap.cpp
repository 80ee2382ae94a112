/*
 * Turns the end of a drag into a glide to a page position. OnBeginDrag stores where the view
 * stood, OnEndDrag compares that with the present position to choose the page, and Update moves
 * the view there a little each frame while LerpHorizontal is set. CountElements keeps the page
 * positions and currentElement in step with the content, and must have run before a position is
 * looked up by index.
 */
#include "framework/widgets/scroll_view_horizontal_snap.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/scroll_view_extension.h"

#include <algorithm>
#include <cmath>

void ScrollViewHorizontalSnap::Start()
{
    scroll = GetNode().GetComponent<ScrollViewExtension>();
    CountElements();
}

// Five children give a step of 1 / 4 and the positions 0, 0.25, 0.5, 0.75 and 1. With fewer than
// two children the list still holds one position, 0, which avoids dividing by zero and keeps
// indexing by currentElement valid.
void ScrollViewHorizontalSnap::CountElements()
{
    const engine::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    totalElements = content != nullptr ? static_cast<int>(content->GetNode().ChildCount()) : 0;
    elementsPositions.clear();
    if (totalElements >= 2)
    {
        stepSize = 1.0f / static_cast<float>(totalElements - 1);
        for (int i = 0; i < totalElements; ++i)
        {
            elementsPositions.push_back(stepSize * static_cast<float>(i));
        }
    }
    else
    {
        stepSize = 0.0f;
        elementsPositions.push_back(0.0f);
    }
    // The current page may have gone with removed children, so it moves to the last one left.
    currentElement = std::clamp(currentElement, 0, static_cast<int>(elementsPositions.size()) - 1);
}

void ScrollViewHorizontalSnap::OnBeginDrag(engine::PointerEventData&)
{
    if (scroll != nullptr && scroll->Horizontal())
    {
        initialHorizontalNormalizedPosition = scroll->HorizontalNormalizedPosition();
    }
}

// Stops a running glide, so Update does not pull the view away from the finger.
void ScrollViewHorizontalSnap::OnDrag(engine::PointerEventData&) { LerpHorizontal = false; }

void ScrollViewHorizontalSnap::OnEndDrag(engine::PointerEventData&)
{
    if (scroll == nullptr || !scroll->Horizontal())
    {
        return;
    }
    const bool isScrollingRight = scroll->HorizontalNormalizedPosition() > initialHorizontalNormalizedPosition;
    currentElement = GetNextElement(isScrollingRight, elementsPositions);
    targetElementPosition = elementsPositions[static_cast<size_t>(currentElement)];
    LerpHorizontal = true;
}

// Steps from currentElement, not from the page nearest to the view, so one drag turns at most one
// page. With a threshold of 0.05, a drag from 0.25 to 0.32 on page 1 of five leads to page 2, and
// one to 0.28 stays on page 1.
int ScrollViewHorizontalSnap::GetNextElement(bool isScrollingRight, std::span<const float> positions) const
{
    const int last = static_cast<int>(positions.size()) - 1;
    if (isScrollingRight && currentElement < last && IsSignificantMovement())
    {
        return currentElement + 1;
    }
    if (!isScrollingRight && currentElement > 0 && IsSignificantMovement())
    {
        return currentElement - 1;
    }
    // The inner max keeps the upper bound at 0 or more for an empty list, since std::clamp needs
    // ordered bounds.
    return std::clamp(currentElement, 0, std::max(last, 0));
}

bool ScrollViewHorizontalSnap::IsSignificantMovement() const
{
    return scroll != nullptr &&
           std::abs(scroll->HorizontalNormalizedPosition() - initialHorizontalNormalizedPosition) > movementThreshold;
}

void ScrollViewHorizontalSnap::Update()
{
    if (scroll == nullptr)
    {
        return;
    }
    const engine::RectTransform* content = scroll->Content();
    const int children = content != nullptr ? static_cast<int>(content->GetNode().ChildCount()) : 0;
    if (children != totalElements)
    {
        CountElements();
        if (LerpHorizontal)
        {
            // The recount moved the positions, so a glide under way needs the new place of its
            // page.
            targetElementPosition = elementsPositions[static_cast<size_t>(currentElement)];
        }
    }
    if (!LerpHorizontal)
    {
        return;
    }
    const float delta = GetEngine()->GetTime().DeltaTime();
    // Capped at 1 so a long frame lands on the target and not beyond it. At speed 100, elasticity
    // 0.1 and a 0.016 second frame the factor is 0.16, which takes a view at 0.5 with target 0.75
    // to 0.54.
    const float factor = std::clamp(snapSpeed * scroll->Elasticity() * delta, 0.0f, 1.0f);
    const float position = scroll->HorizontalNormalizedPosition();
    const float next = position + (targetElementPosition - position) * factor;
    // The approach is geometric: close enough is exactly there.
    if (std::abs(next - targetElementPosition) < 1e-4f)
    {
        scroll->SetHorizontalNormalizedPosition(targetElementPosition);
        LerpHorizontal = false;
    }
    else
    {
        scroll->SetHorizontalNormalizedPosition(next);
    }
}
