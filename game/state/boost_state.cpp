/*
 * Answers whether a boost is still running and what its cost label says, and copies the record to
 * and from JSON. The definition pointer is not saved; its reference string is, and reading
 * resolves the pointer from it again.
 */
#include "game/state/boost_state.h"

#include "game/data/boosts/boost_data.h"
#include "game/state/saved_reference.h"
#include "game/state/ticks.h"

#include <charconv>
#include <cstdio>

namespace Dravik::State
{
BoostState::BoostState(Data::Boosts::BoostData* type) : Type(type), _boost(SavedReference::Write(type, "BID")) {}

bool BoostState::ActiveAt(std::int64_t ticks) const
{
    if (!Reset || Type == nullptr)
    {
        return false;
    }
    // The end is exclusive: a Time() of 5 runs while the counter is below 5 × PerSecond and is
    // over at exactly that value.
    const float duration = Type->Time() * static_cast<float>(Ticks::PerSecond);
    return duration > static_cast<float>(ticks);
}

std::string BoostState::Cost() const
{
    if (Amount > 0)
    {
        return "(" + std::to_string(Amount) + ")";
    }
    const float cost = Type != nullptr ? Type->Cost() : 0.0f;
    char text[32];
    // to_chars adds no terminating zero, so the string is cut at result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, cost);
    return std::string(text, result.ptr);
}

void BoostState::OnAfterDeserialize() { Type = SavedReference::Resolve<Data::Boosts::BoostData>(_boost); }

void BoostState::Write(Json& out) const
{
    out["Reset"] = Reset;
    out["Amount"] = Amount;
    out["Ticks"] = Ticks;
    out["_boost"] = _boost;
}

void BoostState::Read(const Json& in)
{
    JsonFields::Read(in, "Reset", Reset);
    JsonFields::Read(in, "Amount", Amount);
    JsonFields::Read(in, "Ticks", Ticks);
    JsonFields::Read(in, "_boost", _boost);
    OnAfterDeserialize();
}
} // namespace Dravik::State
