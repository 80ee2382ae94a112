/*
 * Writes and reads one ship's trip and cargo as a JSON object, leaving each ore stack's record to
 * OreState.
 */
#include "game/state/transport_state.h"

namespace Dravik::State
{
void TransportState::Write(Json& out) const
{
    out["Ticks"] = Ticks;
    out["Position"] = JsonFields::Float(Position);
    out["Loaded"] = Loaded;
    Json ores = Json::array();
    for (const OreState& ore : Ores)
    {
        Json record = Json::object();
        ore.Write(record);
        ores.push_back(std::move(record));
    }
    out["Ores"] = std::move(ores);
}

void TransportState::Read(const Json& in)
{
    JsonFields::Read(in, "Ticks", Ticks);
    JsonFields::Read(in, "Position", Position);
    JsonFields::Read(in, "Loaded", Loaded);
    if (const Json* ores = JsonFields::Array(in, "Ores"))
    {
        // Old stacks are cleared so that reading into a filled object doesn't append to them; when
        // Array returns null they stay.
        Ores.clear();
        for (const Json& record : *ores)
        {
            Ores.emplace_back().Read(record);
        }
    }
}
} // namespace Dravik::State
