// What a frame routine can wait on besides time and frames: tweens and scene loads implement it.
#pragma once

namespace engine
{
// Polled once per frame, after the Update calls, while a routine waits on it. If it is already done when the
// routine awaits it, the routine goes on at once.
class IFrameWait
{
public:
    virtual ~IFrameWait() = default;
    virtual bool IsDone() const = 0;
};
} // namespace engine
