// A tween of one value read and written through a getter and setter on a scene object. Internal; made by
// TweenRunner::To.
#pragma once

#include "engine/core/handle.h"
#include "engine/tween/tween_base.h"
#include "engine/tween/tween_traits.h"

#include <functional>

namespace engine::detail
{
// Startup or MakeFrom fixes start and end from the live value, then Apply writes blends of the
// two. Each checks the target first, as the closures hold a raw pointer to it.
template <class T> class ValueTween final : public TweenBase
{
public:
    Handle<SceneObject> target;
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{};
    T end{};
    T given{};
    // Set once MakeFrom has swapped the ends, so that Startup does not overwrite them.
    bool from = false;

    const SceneObject* Target() const override { return target.Get(); }
    bool TargetAlive() const override { return static_cast<bool>(target); }

    void Startup() override
    {
        if (from)
        {
            return; // MakeFrom already read the target
        }
        if (!target)
        {
            return;
        }
        start = get();
        // With a live value of 5 and 3 given, a relative tween runs from 5 to 8, any other from 5
        // to 3.
        end = relative ? TweenTraits<T>::Add(start, given) : given;
    }

    void MakeFrom() override
    {
        if (!target || from)
        {
            return;
        }
        from = true;
        started = true;
        end = get();
        // Live value 5 and 3 given: a relative tween runs from 8 back to 5, any other from 3 to 5.
        start = relative ? TweenTraits<T>::Add(end, given) : given;
        set(start);
    }

    void Apply(float position, float loopDuration) override
    {
        if (!target)
        {
            return;
        }
        // A loop of zero length counts as finished, which avoids dividing by zero.
        float fraction = loopDuration > 0.0f ? position / loopDuration : 1.0f;
        set(TweenTraits<T>::Lerp(start, end, EasedFraction(fraction)));
    }

    void Reset() override
    {
        TweenBase::Reset();
        target.Reset();
        get = nullptr;
        set = nullptr;
        start = end = given = T{};
        from = false;
    }
};
} // namespace engine::detail
