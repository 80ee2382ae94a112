/*
 * Saves an ore stack as its amount and a text reference, and rebuilds the ore pointer from that
 * text on load.
 */
#include "game/state/ore_state.h"

#include "game/data/ore_data.h"
#include "game/state/saved_reference.h"

namespace Dravik::State
{
OreState::OreState(Data::OreData* ore) : _ore(SavedReference::Write(ore, "OID")), Ore(ore) {}

// `Ore` is resolved from `_ore`, which works because the class declares `_ore` first.
OreState::OreState(std::string oreReference)
    : _ore(std::move(oreReference)), Ore(SavedReference::Resolve<Data::OreData>(_ore))
{
}

double OreState::TotalValue() const { return Ore != nullptr ? Amount * Ore->Value() : 0.0; }

void OreState::OnAfterDeserialize() { Ore = SavedReference::Resolve<Data::OreData>(_ore); }

void OreState::Write(Json& out) const
{
    out["Amount"] = Amount;
    out["_ore"] = _ore;
}

void OreState::Read(const Json& in)
{
    JsonFields::Read(in, "Amount", Amount);
    JsonFields::Read(in, "_ore", _ore);
    // Has to follow the read of `_ore`, or the pointer would still match the old text.
    OnAfterDeserialize();
}
} // namespace Dravik::State
