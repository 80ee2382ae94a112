// The delivery both rewarded-video stand-ins share: callbacks are queued with the listener they are owed to and
// run at the start of a later frame (a frame hook), never inside the request; Forget drops a listener's.
#pragma once

#include "engine/device/rewarded_video.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine
{
class Engine;

class RewardedVideoQueue : public RewardedVideo
{
public:
    explicit RewardedVideoQueue(Engine& engine);
    ~RewardedVideoQueue() override;
    RewardedVideoQueue(const RewardedVideoQueue&) = delete;
    RewardedVideoQueue& operator=(const RewardedVideoQueue&) = delete;

    void Forget(const void* listener) override;
    std::size_t PendingCallbacks() const { return _pending.size(); }

    // The address a listener is known by: its whole object's, whichever interface it was passed as.
    template <class Listener> static const void* Identity(const Listener& listener)
    {
        return dynamic_cast<const void*>(&listener);
    }

protected:
    // Runs `call` at the start of the next frame unless `listener` is forgotten first.
    void Post(const void* listener, std::function<void()> call);
    Engine& GetEngine() const { return _engine; }

private:
    struct Pending
    {
        const void* listener;
        std::int64_t postedFrame;
        std::function<void()> call;
    };
    void Deliver();

    Engine& _engine;
    std::uint64_t _hook = 0;
    std::vector<Pending> _pending;
};
} // namespace engine
