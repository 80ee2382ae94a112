/*
 * Answers the display and value queries from the linked ore definition, with empty text, white or
 * zero when none is linked, and saves the auto flag beside the fields of the base stack.
 */
#include "game/state/resource_ore_state.h"

#include "game/data/ore_data.h"

namespace Dravik::State
{
std::string ResourceOreState::Image() const { return Ore != nullptr ? Ore->Image() : std::string(); }

engine::Color ResourceOreState::Tint() const { return Ore != nullptr ? Ore->Tint() : engine::Color::White; }

std::string ResourceOreState::Name() const { return Ore != nullptr ? Ore->Name() : std::string(); }

double ResourceOreState::Value() const { return Ore != nullptr ? Ore->Value() : 0.0; }

void ResourceOreState::Write(Json& out) const
{
    OreState::Write(out);
    out["_auto"] = _auto;
}

void ResourceOreState::Read(const Json& in)
{
    JsonFields::Read(in, "_auto", _auto);
    OreState::Read(in);
}
} // namespace Dravik::State
