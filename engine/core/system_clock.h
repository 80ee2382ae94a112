// The machine's clocks.
#pragma once

#include "engine/core/clock.h"

namespace engine
{
// Holds no state: each call asks the system again, so the offset follows a daylight saving change.
class SystemClock final : public IClock
{
public:
    std::chrono::system_clock::time_point UtcNow() const override;
    std::chrono::seconds LocalOffset() const override;
    std::chrono::steady_clock::time_point SteadyNow() const override;
};
} // namespace engine
