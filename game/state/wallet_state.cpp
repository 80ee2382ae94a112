/*
 * Writes and reads the three balances under their field names; the double goes out directly, the
 * two floats through JsonFields::Float.
 */
#include "game/state/wallet_state.h"

namespace Dravik::State
{
void WalletState::Write(Json& out) const
{
    out["SoftCurrency"] = SoftCurrency;
    out["HardCurrency"] = JsonFields::Float(HardCurrency);
    out["SciencePoints"] = JsonFields::Float(SciencePoints);
}

void WalletState::Read(const Json& in)
{
    JsonFields::Read(in, "SoftCurrency", SoftCurrency);
    JsonFields::Read(in, "HardCurrency", HardCurrency);
    JsonFields::Read(in, "SciencePoints", SciencePoints);
}
} // namespace Dravik::State
