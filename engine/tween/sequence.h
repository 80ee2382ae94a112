// A timeline of tweens, intervals and callbacks that plays as one tween: loops, delay, time scale, OnComplete, Kill
// and awaiting apply to the whole (its own ease is not used; the children keep theirs).
//
//   Sequence s = TweenRunner::For(engine).CreateSequence();
//   s.Append(TweenLocalPosition(node, {0, 2, 0}, 0.5f))   // 0.0 .. 0.5
//    .Join(TweenLocalScale(node, 2.0f, 0.25f))             // 0.0 .. 0.25, with the move
//    .AppendInterval(0.2f)                                 // 0.5 .. 0.7
//    .AppendCallback([] { ... })                           // at 0.7
//    .Insert(0.1f, ...);                                   // at 0.1 whatever came before
//
// An added tween leaves the runner and is driven by the sequence: configure it (duration, delay, loops) before
// adding it, and keep no other hold on it. Endless child loops play once. A child tween reads its start value
// when the sequence first reaches it; a child whose target is destroyed is skipped while the sequence goes on.
#pragma once

#include "engine/tween/tween_handle.h"

#include <functional>

namespace engine
{
class Sequence : public TweenHandle
{
public:
    Sequence() = default;
    using TweenHandle::TweenHandle;

    // At the current end. InvalidOperationError for a tween that already runs in a sequence or has ended,
    // MissingArgumentError for an empty handle, InvalidArgumentError for the sequence itself.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the item added last (with the previous one).
    Sequence& Join(const TweenHandle& tween);
    // At `time` seconds from the sequence's start.
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    void Add(float time, const TweenHandle& tween);
};
} // namespace engine
