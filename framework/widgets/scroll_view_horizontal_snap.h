// Snaps a horizontal scroll view to its pages: one page per child of the content, evenly spread over the
// normalized range. A drag that moved more than movementThreshold of the range turns one page in its direction;
// a smaller one falls back to the page it started on. The pages are counted again whenever the content's
// children change.
#pragma once

#include "engine/core/component.h"
#include "engine/ui/event_handlers.h"

#include <span>
#include <vector>

class ScrollViewExtension;

class ScrollViewHorizontalSnap : public engine::Component,
                                 public engine::IBeginDragHandler,
                                 public engine::IDragHandler,
                                 public engine::IEndDragHandler
{
public:
    float SnapSpeed() const { return snapSpeed; }
    void SetSnapSpeed(float speed) { snapSpeed = speed; }
    float MovementThreshold() const { return movementThreshold; }
    void SetMovementThreshold(float threshold) { movementThreshold = threshold; }

    int CurrentElement() const { return currentElement; }
    int TotalElements() const { return totalElements; }
    const std::vector<float>& ElementsPositions() const { return elementsPositions; }
    bool IsSnapping() const { return LerpHorizontal; }
    float TargetElementPosition() const { return targetElementPosition; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // The page a drag lands on from the current one.
    int GetNextElement(bool isScrollingRight, std::span<const float> positions) const;
    bool IsSignificantMovement() const;

protected:
    void Start() override;
    void Update() override;

private:
    void CountElements();

    float snapSpeed = 100.0f;
    float movementThreshold = 0.05f;
    std::vector<float> elementsPositions;
    float stepSize = 0.0f;
    bool LerpHorizontal = false;
    float targetElementPosition = 0.0f;
    float initialHorizontalNormalizedPosition = 0.0f;
    int currentElement = 0;
    ScrollViewExtension* scroll = nullptr;
    int totalElements = 1;
};
