// What each graphics quality level (0 low, 1 medium, 2 high) turns on.
#pragma once

namespace engine
{
struct QualitySettings
{
    int level = 2;
    int msaaSamples = 4;
    float particleScale = 1.0f; // multiplies emission rates and particle caps

    // Throws OutOfRangeError for a level outside 0..2.
    static QualitySettings ForLevel(int level);
};
} // namespace engine
