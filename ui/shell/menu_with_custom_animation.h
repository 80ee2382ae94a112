// The base of the main screens: opened and closed by moving the screen's anchored height along a curve (seconds
// to height) instead of the framework's slides. A screen turned back while it moves resumes the other curve at
// the point where that curve shows the height the screen has reached, so it reverses without a jump.
#pragma once

#include "engine/core/frame_routine.h"
#include "engine/math/animation_curve.h"
#include "framework/menus/i_on_menu_loaded.h"
#include "framework/menus/menu.h"

namespace engine
{
class RectTransform;
}

namespace Dravik::UI::Menus
{
class MenuWithCustomAnimation : public Halbrook::UI::Menu, public Halbrook::UI::IOnMenuLoaded
{
public:
    // Authoring values.
    bool useConfigOpenAnimation = false;
    engine::AnimationCurve menuOpenAnimation;
    bool useConfigCloseAnimation = false;
    engine::AnimationCurve menuCloseAnimation;

    // Picks the curves (the configuration's when asked for) and installs the Custom show and hide actions.
    void OnMenuLoaded() override;
    // Moves the screen along the curve: T seconds (the last key's time) plus at most one frame.
    virtual engine::FrameRoutine StartAnimation(engine::AnimationCurve curve);
    bool IsEnabledCustomAnimations() const;
    static void ChangeAnchoredHeightPosition(engine::RectTransform& rect, float value);

    // The fraction of its curve the running or interrupted animation has reached; 0 once one completes.
    float AnimationPercent() const { return _animationPercent; }

    static constexpr const char* EmptyCurveMessage = "The menuOnAnimation curve is empty";

private:
    // Where on `curve` an animation that interrupts another one starts.
    float ResumeTime(const engine::AnimationCurve& curve, float end);

    float _animationPercent = 0.0f;
    // An animation has started and not completed: the next one takes over from the height it reached.
    bool _moving = false;
};
} // namespace Dravik::UI::Menus
