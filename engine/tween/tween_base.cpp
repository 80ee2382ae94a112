#include "engine/tween/tween_base.h"

#include <algorithm>
#include <cmath>

namespace engine::detail
{
void TweenBase::Reset()
{
    duration = 0.0f;
    delay = 0.0f;
    ease = Ease::OutQuad;
    useCurve = false;
    curve = AnimationCurve();
    loops = 1;
    loopType = LoopType::Restart;
    unscaledTime = false;
    relative = false;
    paused = false;
    onComplete = nullptr;
    onUpdate = nullptr;
    state = State::Playing;
    parent = nullptr;
    inActiveList = false;
    started = false;
    elapsed = 0.0f;
    currentLoop = -1;
}

float TweenBase::EasedFraction(float fraction) const
{
    return useCurve ? curve.Evaluate(fraction) : Evaluate(ease, fraction);
}

bool TweenBase::Goto(float newElapsed)
{
    elapsed = newElapsed;
    float d = LoopDuration();
    if (elapsed < delay)
    {
        // Only a sequence playing backwards brings a started tween back before its delay.
        if (started)
        {
            if (currentLoop != 0)
            {
                OnLoopChange(currentLoop, 0);
                currentLoop = 0;
            }
            Apply(0.0f, d);
        }
        return false;
    }
    if (!started)
    {
        started = true;
        Startup();
    }
    double t = static_cast<double>(elapsed) - delay;
    if (loops >= 0 && (d <= 0.0f || t >= static_cast<double>(d) * std::max(loops, 1)))
    {
        std::int64_t last = std::max(loops, 1) - 1;
        if (currentLoop != last)
        {
            OnLoopChange(currentLoop, last);
            currentLoop = last;
        }
        Apply(IsBackward(last) ? 0.0f : d, d);
        return true;
    }
    if (d <= 0.0f)
    {
        // Endless loops of nothing: hold the end.
        Apply(d, d);
        return false;
    }
    // A loop owns its end instant: a frame landing exactly on a boundary shows the end, not the next start.
    auto loop = t > 0.0 ? static_cast<std::int64_t>(std::ceil(t / d)) - 1 : 0;
    float position = static_cast<float>(t - static_cast<double>(loop) * d);
    position = std::clamp(position, 0.0f, d);
    if (currentLoop != loop)
    {
        OnLoopChange(currentLoop, loop);
        currentLoop = loop;
    }
    Apply(IsBackward(loop) ? d - position : position, d);
    return false;
}

void TweenBase::GotoEnd()
{
    if (!started)
    {
        started = true;
        Startup();
    }
    float d = LoopDuration();
    std::int64_t last = loops < 0 ? 0 : std::max(loops, 1) - 1; // endless: the end of a forward loop
    if (currentLoop != last)
    {
        OnLoopChange(currentLoop, last);
        currentLoop = last;
    }
    Apply(IsBackward(last) ? 0.0f : d, d);
}
} // namespace engine::detail
