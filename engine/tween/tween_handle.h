// The game's grip on a running tween: settings (chainable, right after creation), state, Kill and Complete, and
// awaitable from a frame routine (`co_await handle;` goes on once the tween completes or is killed).
#pragma once

#include "engine/core/frame_wait.h"
#include "engine/math/animation_curve.h"
#include "engine/math/ease.h"
#include "engine/tween/tween_base.h"

#include <functional>
#include <memory>

namespace engine
{
namespace detail
{
class TweenWorld;
}

// An empty handle, or one whose tween has ended, ignores settings and Kill; a tween's slot is not reused while a
// handle to it exists, so IsComplete stays true for as long as anyone asks. Main thread only.
class TweenHandle : public IFrameWait
{
public:
    TweenHandle() = default;
    TweenHandle(std::shared_ptr<detail::TweenWorld> world, detail::TweenBase* tween);
    TweenHandle(const TweenHandle& other);
    TweenHandle(TweenHandle&& other) noexcept;
    TweenHandle& operator=(const TweenHandle& other);
    TweenHandle& operator=(TweenHandle&& other) noexcept;
    ~TweenHandle() override;

    // ---- Settings: chain them right after creating the tween (a sequence reads durations when it adds it) ----
    TweenHandle& SetEase(Ease ease);
    // The curve maps progress 0..1 to eased progress (usually 0..1 too); it is copied.
    TweenHandle& SetEase(const AnimationCurve& curve);
    TweenHandle& SetDelay(float seconds);
    // -1: endless. A count of 0 or 1 plays once.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end is the start plus the given value (for rotations: the start followed by the given rotation).
    TweenHandle& SetRelative(bool relative = true);
    // Real time: unaffected by the time scale.
    TweenHandle& SetUnscaledTime(bool unscaled = true);
    // Swaps: the tween runs from the given value to the target's current value, and the target shows the given
    // value at once. Call after SetRelative if both are wanted.
    TweenHandle& From();
    // Called once when the tween completes (not when it is killed).
    TweenHandle& OnComplete(std::function<void()> callback);
    // Called after each step that moved the value.
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& SetPaused(bool paused);

    // ---- State ----
    // Not ended (paused tweens and tweens in their delay count as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsKilled() const;
    // IFrameWait: completed, killed, or an empty handle.
    bool IsDone() const override;
    float Duration() const; // delay and all loops (endless: one loop)
    float Elapsed() const;

    // Stops the tween where it is (or, with complete, shows its end state and fires OnComplete first).
    void Kill(bool complete = false);
    // Shows the end state, fires OnComplete and ends the tween. An endless tween ends at the end of a forward loop.
    void Complete() { Kill(true); }

    explicit operator bool() const { return _tween != nullptr; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a._tween == b._tween; }

protected:
    friend class Sequence;
    friend class TweenRunner;
    detail::TweenBase* Live() const; // the tween while playing, else nullptr
    detail::TweenBase* Raw() const { return _tween; }
    void Release();

    std::shared_ptr<detail::TweenWorld> _world;
    detail::TweenBase* _tween = nullptr;
};
} // namespace engine
