// A deposit's ship: where it is on its trip and what it carries.
#pragma once

#include "game/state/json_fields.h"
#include "game/state/ore_state.h"

#include <cstdint>
#include <vector>

namespace Dravik::State
{
class TransportState
{
public:
    void Write(Json& out) const;
    void Read(const Json& in);

    std::int64_t Ticks = 0;
    float Position = 0.0f; // 0 at the deposit, 1 at the turning point
    bool Loaded = false;
    std::vector<OreState> Ores; // one stack per ore of the deposit
};
} // namespace Dravik::State
