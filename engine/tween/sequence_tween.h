// A timeline of child tweens and callbacks, itself a tween. Internal; built through Sequence.
#pragma once

#include "engine/tween/tween_base.h"

#include <functional>
#include <vector>

namespace engine::detail
{
class SequenceTween final : public TweenBase
{
public:
    struct Item
    {
        float at = 0.0f;
        TweenBase* tween = nullptr; // null for a callback
        std::function<void()> callback;
        float lastLocal = -1.0f;        // child time last shown in this pass; -1: not reached
        bool completedThisPass = false; // child's OnComplete or the callback fired
    };

    std::vector<Item> items; // sorted by `at`, insertion order among equal times
    float length = 0.0f;     // end of the latest item
    float lastStart = 0.0f;  // where Join places the next item
    float cursor = 0.0f;     // position shown last in the current pass

    float LoopDuration() const override { return length; }
    bool Animates(const SceneObject* target) const override;
    void Apply(float position, float loopDuration) override;
    void OnLoopChange(std::int64_t fromLoop, std::int64_t toLoop) override;
    void Reset() override;

    void Add(float at, TweenBase* tween, std::function<void()> callback);

private:
    void MoveTo(float position);
    void Rewind();
};
} // namespace engine::detail
