// The player's record of one boost: charges owned, whether its timer runs and how far it has run. Saved with a
// "BID" reference to its definition.
#pragma once

#include "game/state/json_fields.h"

#include <cstdint>
#include <string>

namespace Dravik::Data::Boosts
{
class BoostData;
} // namespace Dravik::Data::Boosts

namespace Dravik::State
{
class BoostState
{
public:
    BoostState() = default;
    // Writes the saved reference through the registered serializer.
    explicit BoostState(Data::Boosts::BoostData* type);

    // Running: the timer started and the duration (in single precision, as saved games expect) is not reached.
    bool Active() const { return ActiveAt(Ticks); }
    // The same test for a counter of `ticks`.
    bool ActiveAt(std::int64_t ticks) const;
    // "(3)" for 3 charges; with none, the relic price as a plain number.
    std::string Cost() const;

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();
    void Write(Json& out) const;
    // Throws engine::DataError for a field of the wrong type.
    void Read(const Json& in);

    Data::Boosts::BoostData* Type = nullptr; // not saved
    bool Reset = false;
    std::int32_t Amount = 0;
    std::int64_t Ticks = 0;
    std::string _boost;
};
} // namespace Dravik::State
