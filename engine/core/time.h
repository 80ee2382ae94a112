// Frame time: scaled and unscaled deltas, the time scale, time since start and the frame count.
#pragma once

#include <cstdint>

namespace engine
{
class Time
{
public:
    // Seconds of the current frame, times the time scale.
    float DeltaTime() const { return _deltaTime; }
    // Seconds of the current frame, whatever the time scale.
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    float TimeScale() const { return _timeScale; }
    // Throws InvalidArgumentError for a negative or not-a-number scale. 0 pauses scaled time.
    void SetTimeScale(float scale);

    // Sum of the scaled and of the unscaled deltas up to and including the current frame.
    double TimeSinceStart() const { return _timeSinceStart; }
    double UnscaledTimeSinceStart() const { return _unscaledTimeSinceStart; }
    // Frames begun so far; the first frame is frame 1, so 0 means no frame has run yet.
    std::int64_t FrameCount() const { return _frameCount; }

    // Begins a frame of this many real seconds (negative counts as 0). Called by Engine::Frame.
    void BeginFrame(double unscaledDeltaSeconds);

private:
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    float _timeScale = 1.0f;
    double _timeSinceStart = 0.0;
    double _unscaledTimeSinceStart = 0.0;
    std::int64_t _frameCount = 0;
};
} // namespace engine
