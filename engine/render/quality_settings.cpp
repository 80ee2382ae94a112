/*
 * Maps levels 0, 1 and 2 to fixed presets and throws for others; level 1, for example, scales
 * particles by 0.7.
 */
#include "engine/render/quality_settings.h"

#include "engine/core/errors.h"

namespace engine
{
QualitySettings QualitySettings::ForLevel(int level)
{
    switch (level)
    {
    case 0:
        return {0, 0, 0.35f};
    case 1:
        return {1, 0, 0.7f};
    case 2:
        return {2, 4, 1.0f};
    default:
        throw OutOfRangeError("graphics quality level must be 0, 1 or 2");
    }
}
} // namespace engine
