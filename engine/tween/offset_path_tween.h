// Punch and shake: the value moves through a path of offsets from its start and returns to it. Internal; made by
// TweenRunner::Punch and TweenRunner::Shake.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/tween/tween_base.h"
#include "engine/tween/tween_traits.h"

#include <cmath>
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

namespace engine::detail
{
// Offsets 0, w1, ..., w(n-1), 0 at even time steps; smoothed between neighbours so turns do not jerk.
glm::vec3 SamplePath(const std::vector<glm::vec3>& points, float fraction);
// vibrato x duration swings (at least 2): toward the strength, then back past the start by `elasticity` of it,
// each swing weaker than the one before.
void BuildPunchPath(std::vector<glm::vec3>& points, const glm::vec3& strength, float duration, int vibrato,
                    float elasticity);
// vibrato x duration swings (at least 2): each turns from the opposite of the previous one by a random angle of
// up to `randomness` degrees (0: back and forth on one line); a planar shake stays in the XY plane. With fadeOut
// the swings weaken to nothing, else they keep the full strength until the return to the start.
void BuildShakePath(std::vector<glm::vec3>& points, const glm::vec3& strength, float duration, int vibrato,
                    float randomness, bool fadeOut, bool planar, Random& random);

template <class T> class OffsetPathTween final : public TweenBase
{
public:
    Handle<SceneObject> target;
    std::function<T()> get;
    std::function<void(const T&)> set;
    std::vector<glm::vec3> points;
    T start{};
    bool snap = false;

    const SceneObject* Target() const override { return target.Get(); }
    bool TargetAlive() const override { return static_cast<bool>(target); }

    void Startup() override
    {
        if (target)
        {
            start = get();
        }
    }

    void Apply(float position, float loopDuration) override
    {
        if (!target)
        {
            return;
        }
        float fraction = loopDuration > 0.0f ? position / loopDuration : 1.0f;
        glm::vec3 offset = SamplePath(points, EasedFraction(fraction));
        T value = TweenTraits<T>::Add(start, TweenTraits<T>::FromOffset(offset));
        set(snap ? TweenTraits<T>::Snap(value) : value);
    }

    void Reset() override
    {
        TweenBase::Reset();
        target.Reset();
        get = nullptr;
        set = nullptr;
        points.clear(); // keeps capacity: a reused slot allocates nothing
        start = T{};
        snap = false;
    }
};
} // namespace engine::detail
