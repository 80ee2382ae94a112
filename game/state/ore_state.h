// A stack of one ore: deposit stock, ship cargo, and the base of the player's ore stock.
#pragma once

#include "game/state/json_fields.h"

#include <string>

namespace Dravik::Data
{
class OreData;
} // namespace Dravik::Data

namespace Dravik::State
{
class OreState
{
public:
    OreState() = default;
    // `_ore` written through the registered serializer ("OID").
    explicit OreState(Data::OreData* ore);
    // From a saved reference, resolved at once.
    explicit OreState(std::string oreReference);
    virtual ~OreState() = default;
    OreState(const OreState&) = default;
    OreState& operator=(const OreState&) = default;

    // Amount × the ore's value (base × ValueX); 0 for an ore that did not resolve.
    double TotalValue() const;

    virtual void OnAfterDeserialize();
    virtual void Write(Json& out) const;
    virtual void Read(const Json& in);

    double Amount = 0.0;
    std::string _ore;
    Data::OreData* Ore = nullptr; // not saved
};
} // namespace Dravik::State
