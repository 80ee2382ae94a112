#include "engine/device/rewarded_video_queue.h"

#include "engine/core/engine.h"

#include <utility>

namespace engine
{
RewardedVideoQueue::RewardedVideoQueue(Engine& engine) : _engine(engine)
{
    _hook = _engine.AddFrameHook(FramePhase::BeforeUpdate, [this](Engine&) { Deliver(); }, -100);
}

RewardedVideoQueue::~RewardedVideoQueue() { _engine.RemoveFrameHook(_hook); }

void RewardedVideoQueue::Forget(const void* listener)
{
    std::erase_if(_pending, [listener](const Pending& pending) { return pending.listener == listener; });
}

void RewardedVideoQueue::Post(const void* listener, std::function<void()> call)
{
    _pending.push_back({listener, _engine.GetTime().FrameCount(), std::move(call)});
}

void RewardedVideoQueue::Deliver()
{
    const std::int64_t frame = _engine.GetTime().FrameCount();
    // One at a time from the front: a callback may post (stays for a later frame) or forget (removes entries),
    // so the walk starts over after each.
    for (std::size_t i = 0; i < _pending.size();)
    {
        if (_pending[i].postedFrame >= frame)
        {
            ++i;
            continue;
        }
        std::function<void()> call = std::move(_pending[i].call);
        _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
        call();
        i = 0;
    }
}
} // namespace engine
