/*
 * Stateless arithmetic on a wait that the caller measures and passes in.
 */
#include "game/online/remote_fetch_wait.h"

#include <algorithm>
#include <cmath>

bool RemoteFetchWait::IsTimeout(float timeout, double waited) { return static_cast<double>(timeout) < waited; }

float RemoteFetchWait::Progress(float sceneProgress, float timeout, double waited)
{
    const float scene = std::isfinite(sceneProgress) ? std::clamp(sceneProgress, 0.0f, 1.0f) : 0.0f;
    // Written as a negation so that a NaN time-out also skips the division.
    if (!(timeout > 0.0f))
    {
        return scene;
    }
    // Waiting 3 of 10 seconds caps the bar at 0.3, even with the scene at 0.9.
    const double share = std::clamp(waited / static_cast<double>(timeout), 0.0, 1.0);
    return std::min(scene, static_cast<float>(share));
}
