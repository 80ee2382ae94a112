/*
 * Follows one finger through the frame's touches and measures its travel from fingerUp, the start
 * point, to fingerDown, the latest point. Update moves the latest point and calls CheckSwipe,
 * which raises the swipe and makes the latest point the new start. The finger's id is held from
 * its beginning until it ends or is cancelled, which frees the detector for another.
 */
#include "framework/widgets/swipe_detector.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

#include <cmath>

void SwipeDetector::Update()
{
    engine::Engine* engine = GetEngine();
    engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr)
    {
        return;
    }
    for (const engine::Touch& touch : input->Touches())
    {
        if (touch.phase == engine::TouchPhase::Began)
        {
            if (_finger)
            {
                continue;
            }
            _finger = touch.fingerId;
            fingerUp = touch.position;
            fingerDown = touch.position;
            continue;
        }
        if (!_finger || *_finger != touch.fingerId)
        {
            continue;
        }
        if (touch.phase == engine::TouchPhase::Moved && !detectSwipeOnlyAfterRelease)
        {
            fingerDown = touch.position;
            CheckSwipe();
        }
        else if (touch.phase == engine::TouchPhase::Ended)
        {
            // The lift can carry a last bit of travel, so it is measured before the finger is
            // released.
            fingerDown = touch.position;
            CheckSwipe();
            _finger.reset();
        }
        else if (touch.phase == engine::TouchPhase::Canceled)
        {
            _finger.reset();
        }
    }
}

void SwipeDetector::CheckSwipe()
{
    const float vertical = VerticalMove();
    const float horizontal = HorizontalValMove();
    // Travel must exceed the threshold and the other axis, so an exact diagonal raises nothing and
    // keeps its start.
    if (vertical > SWIPE_THRESHOLD && vertical > horizontal)
    {
        if (fingerDown.y - fingerUp.y > 0.0f)
        {
            OnSwipeUp();
        }
        else
        {
            OnSwipeDown();
        }
        fingerUp = fingerDown;
    }
    else if (horizontal > SWIPE_THRESHOLD && horizontal > vertical)
    {
        if (fingerDown.x - fingerUp.x > 0.0f)
        {
            OnSwipeRight();
        }
        else
        {
            OnSwipeLeft();
        }
        // From x 100, a move to 125 raises a right swipe and restarts at 125, so the next one
        // needs x above 145.
        fingerUp = fingerDown;
    }
}

float SwipeDetector::VerticalMove() const { return std::abs(fingerDown.y - fingerUp.y); }

float SwipeDetector::HorizontalValMove() const { return std::abs(fingerDown.x - fingerUp.x); }
