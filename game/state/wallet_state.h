// Currencies: cash, relics and science points. Changed through the wallet's operations only.
#pragma once

#include "game/state/json_fields.h"

namespace Dravik::State
{
class WalletState
{
public:
    void Write(Json& out) const;
    void Read(const Json& in);

    double SoftCurrency = 0.0;
    float HardCurrency = 0.0f;
    float SciencePoints = 0.0f;
};
} // namespace Dravik::State
