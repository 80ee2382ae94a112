/*
 * Slides a screen by writing its anchored height once a frame from a curve of time to height.
 * Loading settles which curves apply and binds the show and hide actions, and both lead into the
 * same routine. The two directions share _moving and _animationPercent: a routine stopped midway
 * leaves them as they stood, and the next run reads them to choose its starting time.
 */
#include "ui/shell/menu_with_custom_animation.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"

#include <cmath>

namespace Dravik::UI::Menus
{
// Only a direction already set to Custom gets an action, so the types must be chosen before this
// runs. Without a configuration the screen keeps the curves it has.
void MenuWithCustomAnimation::OnMenuLoaded()
{
    auto* config = Corvane::Services::ServiceLocator::Instance().Resolve<Data::GameConfig>();
    if (useConfigOpenAnimation && config != nullptr)
    {
        menuOpenAnimation = config->DefaultMenuOpenAnimation();
    }
    if (useConfigCloseAnimation && config != nullptr)
    {
        menuCloseAnimation = config->DefaultCloseMenuAnimation();
    }
    // The curve is read when the animation starts, so a screen may still change it after loading.
    if (ShowAnimType() == AnimType::Custom)
    {
        SetShowAction([this](Menu&, glm::vec2, glm::vec2, float) { return StartAnimation(menuOpenAnimation); });
    }
    if (HideAnimType() == AnimType::Custom)
    {
        SetHideAction([this](Menu&, glm::vec2, glm::vec2, float) { return StartAnimation(menuCloseAnimation); });
    }
}

bool MenuWithCustomAnimation::IsEnabledCustomAnimations() const
{
    return ShowAnimType() == AnimType::Custom && HideAnimType() == AnimType::Custom;
}

void MenuWithCustomAnimation::ChangeAnchoredHeightPosition(engine::RectTransform& rect, float value)
{
    rect.SetAnchoredPosition(glm::vec2(rect.AnchoredPosition().x, value));
}

float MenuWithCustomAnimation::ResumeTime(const engine::AnimationCurve& curve, float end)
{
    // The mirrored time is right only when both curves are mirror images; the height the screen stands at is
    // what must carry over. Search the curve for it and keep the mirrored time when the curve never gets close.
    const float mirrored = (1.0f - _animationPercent) * end;
    const float height = LayoutRect().AnchoredPosition().y;
    const float first = curve.Evaluate(0.0f);
    const float last = curve.Evaluate(end);
    const float span = std::abs(last - first);
    // A curve that ends at its starting height gives no travel to measure closeness against.
    if (span <= 0.0f)
    {
        return mirrored;
    }
    constexpr int Samples = 512;
    float best = mirrored;
    float bestGap = span;
    for (int i = 0; i <= Samples; ++i)
    {
        const float t = end * static_cast<float>(i) / Samples;
        const float gap = std::abs(curve.Evaluate(t) - height);
        if (gap < bestGap)
        {
            bestGap = gap;
            best = t;
        }
    }
    // With a travel of 1000 units, a height within 20 counts as a match. Otherwise an animation
    // stopped at 0.3 of its curve resumes at 0.7 of this one.
    return bestGap <= span * 0.02f ? best : mirrored;
}

// The curve is taken by value, so the routine keeps its own copy across frames.
engine::FrameRoutine MenuWithCustomAnimation::StartAnimation(engine::AnimationCurve curve)
{
    if (curve.Length() == 0)
    {
        engine::Log::Warning(EmptyCurveMessage);
        co_return;
    }
    const float end = curve.Keys().back().time;
    // Must come before _moving is set and before the loop overwrites _animationPercent, since both
    // describe the interrupted run.
    float t = _moving ? ResumeTime(curve, end) : 0.0f;
    _moving = true;
    engine::RectTransform& rect = LayoutRect();
    while (true)
    {
        if (t > end)
        {
            _animationPercent = 0.0f;
            _moving = false;
            // The last step rarely lands exactly on the end, so the final height is written
            // explicitly.
            ChangeAnchoredHeightPosition(rect, curve.Evaluate(end));
            co_return;
        }
        _animationPercent = end > 0.0f ? t / end : 1.0f;
        ChangeAnchoredHeightPosition(rect, curve.Evaluate(t));
        co_await engine::NextFrame();
        const engine::Engine* engine = GetEngine();
        t += engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
    }
}
} // namespace Dravik::UI::Menus
