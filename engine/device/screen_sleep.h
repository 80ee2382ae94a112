// The device's screen dimming: how long an untouched screen stays lit before it dims and sleeps.
#pragma once

namespace engine
{
class ScreenSleep
{
public:
    // Sleep time-outs in the platform's words: never dim, or whatever the device's own setting says.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    virtual ~ScreenSleep() = default;
    virtual int SleepTimeout() const = 0;
    virtual void SetSleepTimeout(int timeout) = 0;
};
} // namespace engine
