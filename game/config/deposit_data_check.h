// Checks of the deposit content that the data can get wrong without any reference failing to bind.
#pragma once

#include "engine/device/remote_config.h"

#include <string>
#include <vector>

namespace Dravik::Data
{
class GameConfig;

class DepositDataCheck
{
public:
    // The price and rate keys ("DepositCost" and "BaseMineRate" followed by the deposit's name) that have no remote
    // value or default: such a deposit costs 0 and mines 0 once the remote values are applied. In list order.
    static std::vector<std::string> MissingRemoteKeys(const GameConfig& config, const engine::RemoteConfigMap& keys);
};
} // namespace Dravik::Data
