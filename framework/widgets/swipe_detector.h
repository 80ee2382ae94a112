// Horizontal swipes of one finger: raises RightSwipeDetected or LeftSwipeDetected for every 20 pixels of mostly
// horizontal travel (or only at the lift, when detectSwipeOnlyAfterRelease is set). A mostly vertical move restarts
// the measurement. The finger that began first is followed until it lifts; other fingers are ignored meanwhile.
#pragma once

#include "engine/core/component.h"
#include "framework/events/event.h"

#include <glm/vec2.hpp>
#include <optional>

class SwipeDetector : public engine::Component
{
public:
    static constexpr float SWIPE_THRESHOLD = 20.0f;

    Dravik::Events::Event<> LeftSwipeDetected;
    Dravik::Events::Event<> RightSwipeDetected;

    bool DetectSwipeOnlyAfterRelease() const { return detectSwipeOnlyAfterRelease; }
    void SetDetectSwipeOnlyAfterRelease(bool onlyAfterRelease) { detectSwipeOnlyAfterRelease = onlyAfterRelease; }

    void CheckSwipe();
    float VerticalMove() const;
    float HorizontalValMove() const;
    void OnSwipeLeft() { OnLeftSwipeDetected(); }
    void OnSwipeRight() { OnRightSwipeDetected(); }
    void OnSwipeUp() {}
    void OnSwipeDown() {}
    void OnLeftSwipeDetected() { LeftSwipeDetected.Raise(); }
    void OnRightSwipeDetected() { RightSwipeDetected.Raise(); }

protected:
    void Update() override;

private:
    glm::vec2 fingerDown{0.0f};
    glm::vec2 fingerUp{0.0f};
    bool detectSwipeOnlyAfterRelease = false;
    // The finger being measured; a second finger would otherwise move the measurement's start under the first.
    std::optional<int> _finger;
};
