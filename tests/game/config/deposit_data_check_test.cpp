// A deposit whose name has no price or rate key costs and mines 0 once the remote values are applied: the data
// check names each missing key.
#include "engine/device/remote_config_value.h"
#include "game/config/deposit_data_check.h"
#include "tiny_data.h"

#include <gtest/gtest.h>

namespace
{
using Dravik::Data::DepositDataCheck;

TEST(DepositDataCheckTest, NamesEveryPriceAndRateKeyThatHasNoValue)
{
    testing_gamedata::TinyData data; // deposits "1" and "2"
    struct Case
    {
        const char* name;
        std::vector<const char*> keys;
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"no keys at all", {}, {"DepositCost1", "BaseMineRate1", "DepositCost2", "BaseMineRate2"}},
        {"the second deposit lacks its rate", {"DepositCost1", "BaseMineRate1", "DepositCost2"}, {"BaseMineRate2"}},
        {"every key present", {"DepositCost1", "BaseMineRate1", "DepositCost2", "BaseMineRate2"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::RemoteConfigMap keys;
        for (const char* key : c.keys)
        {
            keys.emplace(key, engine::RemoteConfigValue(1.0));
        }
        EXPECT_EQ(DepositDataCheck::MissingRemoteKeys(*data.config, keys), c.missing);
    }
}
} // namespace
