/*
 * Counts the handles that point at a pooled tween and forwards settings, queries and Kill to it.
 * Construction and copying raise refs, moving hands the reference over, and Release gives it back.
 * Setters go through Live(), which yields null once the outermost sequence has ended, so late
 * calls change nothing and chaining still works.
 */
#include "engine/tween/tween_handle.h"

#include "engine/tween/tween_world.h"

#include <utility>

namespace engine
{
namespace
{
// A child of a sequence plays, completes or dies with the outermost sequence.
const detail::TweenBase* Outermost(const detail::TweenBase* tween)
{
    while (tween->parent != nullptr)
    {
        tween = tween->parent;
    }
    return tween;
}
} // namespace

// A non-null tween needs a non-null world, since Release and Kill dereference it.
TweenHandle::TweenHandle(std::shared_ptr<detail::TweenWorld> world, detail::TweenBase* tween)
    : _world(std::move(world)), _tween(tween)
{
    if (_tween != nullptr)
    {
        ++_tween->refs;
    }
}

TweenHandle::TweenHandle(const TweenHandle& other) : TweenHandle(other._world, other._tween) {}

TweenHandle::TweenHandle(TweenHandle&& other) noexcept
    : _world(std::move(other._world)), _tween(std::exchange(other._tween, nullptr))
{
}

TweenHandle& TweenHandle::operator=(const TweenHandle& other)
{
    if (this != &other)
    {
        // The copy takes its reference before the old one is released: two handles on the same
        // tween go from 2 to 3 and back to 2.
        TweenHandle copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TweenHandle& TweenHandle::operator=(TweenHandle&& other) noexcept
{
    if (this != &other)
    {
        Release();
        _world = std::move(other._world);
        _tween = std::exchange(other._tween, nullptr);
    }
    return *this;
}

TweenHandle::~TweenHandle() { Release(); }

void TweenHandle::Release()
{
    if (_tween != nullptr)
    {
        // The count drops before the world is asked to reclaim the slot, and _world is reset last
        // because that call goes through it.
        --_tween->refs;
        _world->ReleaseIfUnused(*_tween);
        _tween = nullptr;
    }
    _world.reset();
}

detail::TweenBase* TweenHandle::Live() const
{
    // Checks the outermost sequence but returns this handle's own tween, so a child whose span has
    // passed still accepts settings while its sequence plays.
    return _tween != nullptr && Outermost(_tween)->state == detail::TweenBase::State::Playing ? _tween : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (auto* tween = Live())
    {
        tween->ease = ease;
        // EasedFraction prefers the curve while this flag is set, so an earlier curve would
        // otherwise hide the new ease.
        tween->useCurve = false;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve)
{
    if (auto* tween = Live())
    {
        tween->curve = curve;
        tween->useCurve = true;
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds)
{
    if (auto* tween = Live())
    {
        tween->delay = seconds > 0.0f ? seconds : 0.0f;
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type)
{
    if (auto* tween = Live())
    {
        tween->loops = loops < 0 ? -1 : loops;
        tween->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::SetRelative(bool relative)
{
    if (auto* tween = Live())
    {
        tween->relative = relative;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled)
{
    if (auto* tween = Live())
    {
        tween->unscaledTime = unscaled;
    }
    return *this;
}

TweenHandle& TweenHandle::From()
{
    if (auto* tween = Live())
    {
        // Punches, shakes and sequences do not override MakeFrom, so From leaves them as they are.
        tween->MakeFrom();
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    if (auto* tween = Live())
    {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback)
{
    if (auto* tween = Live())
    {
        tween->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetPaused(bool paused)
{
    if (auto* tween = Live())
    {
        tween->paused = paused;
    }
    return *this;
}

bool TweenHandle::IsPlaying() const { return Live() != nullptr; }

bool TweenHandle::IsComplete() const
{
    // A child reports complete only once its outermost sequence has; an empty handle is not
    // complete, although IsDone is true for it.
    return _tween != nullptr && Outermost(_tween)->state == detail::TweenBase::State::Complete;
}

bool TweenHandle::IsKilled() const
{
    return _tween != nullptr && Outermost(_tween)->state == detail::TweenBase::State::Killed;
}

bool TweenHandle::IsDone() const { return Live() == nullptr; }

// Still answers after the tween has ended. A delay of 0.5 seconds and two loops of 1 second give
// 2.5.
float TweenHandle::Duration() const { return _tween != nullptr ? _tween->TotalDuration() : 0.0f; }

float TweenHandle::Elapsed() const { return _tween != nullptr ? _tween->elapsed : 0.0f; }

void TweenHandle::Kill(bool complete)
{
    if (auto* tween = Live())
    {
        _world->Kill(*tween, complete);
    }
}
} // namespace engine
