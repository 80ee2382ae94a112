/*
 * Builds the two remote keys of each deposit and collects those absent from the given map. Null
 * list entries are skipped.
 */
#include "game/config/deposit_data_check.h"

#include "game/config/game_config.h"
#include "game/data/deposit_data.h"

namespace Dravik::Data
{
std::vector<std::string> DepositDataCheck::MissingRemoteKeys(const GameConfig& config,
                                                             const engine::RemoteConfigMap& keys)
{
    std::vector<std::string> missing;
    for (const DepositData* deposit : config.Deposits())
    {
        if (deposit == nullptr)
        {
            continue;
        }
        for (const char* prefix : {"DepositCost", "BaseMineRate"})
        {
            // Must be put together exactly as in GameConfig::ApplyDepositValues; a deposit named
            // "Iron" gives "DepositCostIron" and "BaseMineRateIron".
            std::string key = prefix + deposit->Name();
            if (keys.find(key) == keys.end())
            {
                missing.push_back(std::move(key));
            }
        }
    }
    return missing;
}
} // namespace Dravik::Data
