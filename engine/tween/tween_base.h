// The pooled core shared by every tween kind: settings, the delay/loop timeline and completion. Internal: game
// code uses TweenHandle and Sequence.
#pragma once

#include "engine/math/animation_curve.h"
#include "engine/math/ease.h"

#include <cstdint>
#include <functional>

namespace engine
{
class SceneObject;

enum class LoopType
{
    Restart, // each loop starts again from the start value
    Yoyo,    // every other loop runs backwards
};

namespace detail
{
class TweenWorld;

class TweenBase
{
public:
    enum class State
    {
        Playing,
        Complete,
        Killed,
    };

    virtual ~TweenBase() = default;

    // ---- Settings (game code sets them through TweenHandle) ----
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve; // its time axis is the tween's progress, 0..1
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaledTime = false;
    bool relative = false;
    bool paused = false;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // ---- State ----
    State state = State::Playing;
    TweenWorld* world = nullptr;
    TweenBase* parent = nullptr; // the sequence that drives it
    std::uint32_t refs = 0;      // handles that point here; the slot is reused only at 0
    std::uint32_t generation = 0;
    bool inActiveList = false;
    bool started = false;
    float elapsed = 0.0f;
    std::int64_t currentLoop = -1;

    // Seconds of one loop.
    virtual float LoopDuration() const { return duration; }
    // Delay plus every loop (endless loops count once).
    float TotalDuration() const { return delay + LoopDuration() * static_cast<float>(loops < 0 ? 1 : loops); }

    // The object whose destruction kills the tween (none for sequences).
    virtual const SceneObject* Target() const { return nullptr; }
    virtual bool TargetAlive() const { return true; }
    // A sequence answers for its children.
    virtual bool Animates(const SceneObject* target) const { return target != nullptr && Target() == target; }

    // Reads the start value from the target (first time the tween runs past its delay).
    virtual void Startup() {}
    // Shows the state `position` seconds into a loop of `loopDuration` (position is already mirrored for
    // backward yoyo loops).
    virtual void Apply(float position, float loopDuration) = 0;
    // Sequences finish the pass of the old loop and prepare the next one.
    virtual void OnLoopChange(std::int64_t fromLoop, std::int64_t toLoop)
    {
        (void)fromLoop;
        (void)toLoop;
    }
    // Swaps the start and end (From()). Value tweens read the target and show the new start at once.
    virtual void MakeFrom() {}
    // Back to the state of a fresh pool object (settings included) before reuse.
    virtual void Reset();

    // Moves to `newElapsed` seconds since the tween began (delay included). True once the end is reached.
    bool Goto(float newElapsed);
    // The end state of the whole tween, as Complete() shows it.
    void GotoEnd();

    float EasedFraction(float fraction) const;
    bool IsBackward(std::int64_t loop) const { return loopType == LoopType::Yoyo && loop % 2 != 0; }
};
} // namespace detail
} // namespace engine
