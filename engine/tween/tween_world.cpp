/*
 * Advances the playing tweens and recycles ended ones through one free list per type. Ending a
 * tween only changes its state; Compact later drops it from the playing list and pools it unless a
 * handle or a sequence still holds it. Step and KillTweensOf raise _stepping while they walk, so
 * callbacks can make or kill tweens without the list shrinking under the walk.
 */
#include "engine/tween/tween_world.h"

#include "engine/tween/sequence_tween.h"

#include <algorithm>

namespace engine::detail
{
void TweenWorld::Step(float deltaTime, float unscaledDeltaTime)
{
    ++_stepping;
    // Tweens made by callbacks during this walk are stepped from the next frame on.
    size_t count = _playing.size();
    // Indexed, since a callback that makes a tween may reallocate _playing and invalidate
    // iterators.
    for (size_t i = 0; i < count; ++i)
    {
        TweenBase* tween = _playing[i];
        // A child adopted since the last Compact is still listed; its sequence moves it, so
        // stepping it here would advance it twice.
        if (tween->state != TweenBase::State::Playing || tween->parent != nullptr)
        {
            continue;
        }
        if (!tween->TargetAlive())
        {
            tween->state = TweenBase::State::Killed; // target destroyed: no callbacks
            continue;
        }
        if (tween->paused)
        {
            continue;
        }
        bool ended = tween->Goto(tween->elapsed + (tween->unscaledTime ? unscaledDeltaTime : deltaTime));
        if (tween->state != TweenBase::State::Playing)
        {
            continue; // killed from inside its own children's callbacks
        }
        if (tween->onUpdate)
        {
            tween->onUpdate();
        }
        if (ended && tween->state == TweenBase::State::Playing)
        {
            // The state changes before the callback, so a Kill of this tween from onComplete finds
            // it ended and returns at once.
            tween->state = TweenBase::State::Complete;
            if (tween->onComplete)
            {
                tween->onComplete();
            }
        }
    }
    --_stepping;
    Compact();
}

void TweenWorld::Kill(TweenBase& tween, bool complete)
{
    TweenBase* top = &tween;
    while (top->parent != nullptr)
    {
        top = top->parent;
    }
    if (top->state != TweenBase::State::Playing)
    {
        return;
    }
    if (complete)
    {
        // A dead target skips the jump to the end, but the tween still becomes Complete and
        // onComplete still runs.
        if (top->TargetAlive())
        {
            top->GotoEnd();
        }
        if (top->state != TweenBase::State::Playing)
        {
            return; // a callback of a child killed it meanwhile
        }
        top->state = TweenBase::State::Complete;
        if (top->onComplete)
        {
            top->onComplete();
        }
    }
    else
    {
        top->state = TweenBase::State::Killed;
    }
    // During a walk, the outermost walk compacts once its counter is back to 0.
    if (_stepping == 0)
    {
        Compact();
    }
}

int TweenWorld::KillTweensOf(const SceneObject* target, bool complete)
{
    int killed = 0;
    ++_stepping; // no compaction while walking
    size_t count = _playing.size();
    for (size_t i = 0; i < count; ++i)
    {
        TweenBase* tween = _playing[i];
        if (tween->state == TweenBase::State::Playing && tween->parent == nullptr && tween->Animates(target))
        {
            // With complete set this can run callbacks that end later tweens; the loop then skips
            // those and does not count them.
            Kill(*tween, complete);
            ++killed;
        }
    }
    --_stepping;
    Compact();
    return killed;
}

void TweenWorld::KillAll()
{
    // No callbacks run here, so _playing cannot change during the loop. Children that already left
    // the list get their state from Free.
    for (TweenBase* tween : _playing)
    {
        if (tween->state == TweenBase::State::Playing)
        {
            tween->state = TweenBase::State::Killed;
        }
    }
    Compact();
}

// Only links the two; the next Compact sees the parent and drops the child from the playing list.
void TweenWorld::Adopt(TweenBase& child, TweenBase& sequence) { child.parent = &sequence; }

std::size_t TweenWorld::PlayingCount() const
{
    return static_cast<std::size_t>(std::count_if(
        _playing.begin(), _playing.end(),
        [](const TweenBase* t) { return t->state == TweenBase::State::Playing && t->parent == nullptr; }));
}

void TweenWorld::Compact()
{
    if (_stepping > 0)
    {
        return;
    }
    _ended.clear(); // kept capacity: ending tweens allocates nothing once warmed up
    size_t kept = 0;
    for (TweenBase* tween : _playing)
    {
        if (tween->state != TweenBase::State::Playing || tween->parent != nullptr)
        {
            tween->inActiveList = false;
            _ended.push_back(tween);
        }
        else
        {
            // Survivors slide down in order: if 1 and 3 of five tweens ended, 0, 2 and 4 land in
            // slots 0, 1 and 2 and the resize cuts the rest.
            _playing[kept++] = tween;
        }
    }
    _playing.resize(kept);
    for (TweenBase* tween : _ended)
    {
        ReleaseIfUnused(*tween);
    }
    _ended.clear();
}

void TweenWorld::ReleaseIfUnused(TweenBase& tween)
{
    if (tween.refs > 0 || tween.inActiveList || tween.parent != nullptr || tween.state == TweenBase::State::Playing)
    {
        return;
    }
    Free(tween);
}

void TweenWorld::Free(TweenBase& tween)
{
    if (auto* sequence = dynamic_cast<SequenceTween*>(&tween))
    {
        for (SequenceTween::Item& item : sequence->items)
        {
            if (item.tween != nullptr)
            {
                TweenBase& child = *item.tween;
                // Unlinked first, or ReleaseIfUnused would refuse the child. A child with handles
                // stays out of the pool, and a nested sequence frees its own children the same
                // way.
                child.parent = nullptr;
                if (child.state == TweenBase::State::Playing)
                {
                    child.state = sequence->state;
                }
                ReleaseIfUnused(child);
            }
        }
    }
    tween.Reset();
    tween.state = TweenBase::State::Killed; // pooled slots read as ended
    // typeid of the reference gives the dynamic type, the same key Acquire uses; its static_cast
    // relies on that match.
    _free[std::type_index(typeid(tween))].push_back(&tween);
}
} // namespace engine::detail
