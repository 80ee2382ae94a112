/*
 * Advances scaled and unscaled time once per frame and checks the scale between them.
 */
#include "engine/core/time.h"

#include "engine/core/errors.h"

#include <cmath>

namespace engine
{
void Time::SetTimeScale(float scale)
{
    // NaN fails the comparison and is refused by the negation; isfinite also refuses infinity.
    if (!(scale >= 0.0f) || !std::isfinite(scale))
    {
        throw InvalidArgumentError("time scale must be a finite number >= 0");
    }
    _timeScale = scale;
}

void Time::BeginFrame(double unscaledDeltaSeconds)
{
    double delta = unscaledDeltaSeconds > 0.0 && std::isfinite(unscaledDeltaSeconds) ? unscaledDeltaSeconds : 0.0;
    // Kept in double for the totals: 0.5 s at scale 0.5 adds 0.25 scaled and 0.5 unscaled.
    double scaled = delta * static_cast<double>(_timeScale);
    _unscaledDeltaTime = static_cast<float>(delta);
    _deltaTime = static_cast<float>(scaled);
    _unscaledTimeSinceStart += delta;
    _timeSinceStart += scaled;
    ++_frameCount;
}
} // namespace engine
