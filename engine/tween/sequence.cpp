/*
 * Places tweens, pauses and callbacks on the SequenceTween behind a Sequence handle. The public
 * calls test Live() first, so an empty or ended sequence ignores them without checking the
 * argument; tweens then pass through the private Add, which validates and adopts them. Two
 * timeline values steer placement: length, where Append continues, and lastStart, where Join goes.
 */
#include "engine/tween/sequence.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/tween/sequence_tween.h"
#include "engine/tween/tween_world.h"

namespace engine
{
namespace
{
// The cast is unchecked: it relies on a non-null tween that really is a SequenceTween.
detail::SequenceTween& Timeline(detail::TweenBase* tween) { return static_cast<detail::SequenceTween&>(*tween); }
} // namespace

void Sequence::Add(float time, const TweenHandle& tween)
{
    if (!tween)
    {
        throw MissingArgumentError("a sequence needs a tween to add");
    }
    detail::TweenBase* child = tween.Raw();
    if (child == _tween)
    {
        throw InvalidArgumentError("a sequence cannot contain itself");
    }
    if (child->parent != nullptr || child->state != detail::TweenBase::State::Playing)
    {
        throw InvalidOperationError("only a playing tween that is in no sequence can be added to one");
    }
    if (child->world != _tween->world)
    {
        throw InvalidOperationError("a sequence takes only tweens of its own runner");
    }
    if (child->loops < 0)
    {
        Log::Warning("an endless tween in a sequence plays once");
        // Goto returns true only for a finite loop count, and the child's OnComplete waits for
        // that.
        child->loops = 1;
    }
    _world->Adopt(*child, *_tween);
    Timeline(_tween).Add(time < 0.0f ? 0.0f : time, child, nullptr);
}

Sequence& Sequence::Append(const TweenHandle& tween)
{
    if (Live() != nullptr)
    {
        Add(Timeline(_tween).length, tween);
    }
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween)
{
    if (Live() != nullptr)
    {
        Add(Timeline(_tween).lastStart, tween);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween)
{
    if (Live() != nullptr)
    {
        Add(time, tween);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (Live() != nullptr && seconds > 0.0f)
    {
        detail::SequenceTween& timeline = Timeline(_tween);
        // An interval adds time but no item: after a 0.5 second tween, 0.2 seconds move length to
        // 0.7 and lastStart to 0.5, so a following Join starts with the interval.
        timeline.lastStart = timeline.length;
        timeline.length += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (Live() != nullptr)
    {
        Timeline(_tween).Add(Timeline(_tween).length, nullptr, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (Live() != nullptr)
    {
        Timeline(_tween).Add(time < 0.0f ? 0.0f : time, nullptr, std::move(callback));
    }
    return *this;
}
} // namespace engine
