// How one rewarded-ad request ended, as its caller hears it.
#pragma once

namespace Dravik::Advertisements
{
enum class AdOutcome
{
    Finished, // watched to the end (or paid at once with the no-ads product): pay the reward
    Skipped,
    Failed,
};
} // namespace Dravik::Advertisements
