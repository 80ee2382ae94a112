// Checks of the store content that the data can get wrong without any reference failing to bind.
#pragma once

#include "engine/device/remote_config.h"

#include <string>
#include <vector>

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Data::Store
{
class StoreDataCheck
{
public:
    // Names of the currency packs, on their own or inside packages, whose amount key (the asset's name) has no
    // remote value or default: their amount reads as 0 after the remote values are applied, so they grant
    // nothing. Each name once, in list order.
    static std::vector<std::string> MissingAmountKeys(const GameConfig& config, const engine::RemoteConfigMap& keys);
};
} // namespace Dravik::Data::Store
