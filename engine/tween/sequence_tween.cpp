#include "engine/tween/sequence_tween.h"

#include <algorithm>

namespace engine::detail
{
bool SequenceTween::Animates(const SceneObject* target) const
{
    return std::any_of(items.begin(), items.end(),
                       [target](const Item& item) { return item.tween != nullptr && item.tween->Animates(target); });
}

void SequenceTween::Add(float at, TweenBase* tween, std::function<void()> callback)
{
    Item item;
    item.at = at;
    item.tween = tween;
    item.callback = std::move(callback);
    auto position =
        std::upper_bound(items.begin(), items.end(), at, [](float time, const Item& other) { return time < other.at; });
    items.insert(position, std::move(item));
    lastStart = at;
    length = std::max(length, at + (tween != nullptr ? tween->TotalDuration() : 0.0f));
}

void SequenceTween::Apply(float position, float) { MoveTo(position); }

// Forward: items in time order, so a later item on the same property wins. Backward: the reverse. Callbacks and
// the children's OnComplete fire on forward passes only.
void SequenceTween::MoveTo(float position)
{
    bool forward = position >= cursor;
    cursor = position;
    auto visit = [&](Item& item)
    {
        if (state == State::Killed)
        {
            return; // a callback killed the sequence
        }
        if (item.tween == nullptr)
        {
            if (forward && !item.completedThisPass && item.at <= position)
            {
                item.completedThisPass = true;
                if (item.callback)
                {
                    item.callback();
                }
            }
            return;
        }
        float total = item.tween->TotalDuration();
        float local = std::clamp(position - item.at, 0.0f, total);
        if (position < item.at && item.lastLocal < 0.0f)
        {
            return; // not reached yet in this pass
        }
        if (local == item.lastLocal)
        {
            return;
        }
        item.lastLocal = local;
        bool ended = item.tween->Goto(local);
        if (item.tween->TargetAlive() && item.tween->onUpdate)
        {
            item.tween->onUpdate();
        }
        if (forward && ended && !item.completedThisPass)
        {
            item.completedThisPass = true;
            if (item.tween->onComplete)
            {
                item.tween->onComplete();
            }
        }
    };
    if (forward)
    {
        for (size_t i = 0; i < items.size(); ++i)
        {
            visit(items[i]);
        }
    }
    else
    {
        for (size_t i = items.size(); i-- > 0;)
        {
            visit(items[i]);
        }
    }
}

void SequenceTween::Rewind()
{
    // Children back to their starts, latest first, without callbacks.
    for (size_t i = items.size(); i-- > 0;)
    {
        Item& item = items[i];
        if (item.tween != nullptr && item.lastLocal > 0.0f)
        {
            item.tween->Goto(0.0f);
        }
        item.lastLocal = -1.0f;
        item.completedThisPass = false;
    }
    cursor = 0.0f;
}

void SequenceTween::OnLoopChange(std::int64_t fromLoop, std::int64_t toLoop)
{
    if (fromLoop < 0)
    {
        return; // first pass: nothing shown yet
    }
    // Finish the old pass at its end, so its callbacks and completions are not skipped by a long frame.
    MoveTo(IsBackward(fromLoop) ? 0.0f : length);
    if (loopType == LoopType::Restart)
    {
        Rewind();
    }
    else if (!IsBackward(toLoop))
    {
        for (Item& item : items)
        {
            item.completedThisPass = false; // a new forward pass fires again
        }
    }
}

void SequenceTween::Reset()
{
    TweenBase::Reset();
    items.clear();
    length = 0.0f;
    lastStart = 0.0f;
    cursor = 0.0f;
}
} // namespace engine::detail
