/*
 * Builds one day of the streak from its record, choosing the concrete reward class by the nested
 * "type" text. The day owns the resulting object and exposes it through the IDailyReward
 * interface, so callers can claim it without knowing its class.
 */
#include "game/data/daily_rewards/daily_reward_data.h"

#include "game/data/daily_rewards/rewards/boost.h"
#include "game/data/daily_rewards/rewards/crate.h"
#include "game/data/daily_rewards/rewards/hard_currency.h"

namespace Dravik::Data::DailyRewards
{
namespace
{
// Read is called while the pointer still has the concrete type R; the return then converts it to
// the interface and transfers ownership.
template <class R> std::unique_ptr<Rewards::IDailyReward> ReadReward(const engine::FieldReader& in)
{
    auto reward = std::make_unique<R>();
    reward->Read(in);
    return reward;
}
} // namespace

// Replaces and destroys any earlier reward, leaving the texts and glow sprite unchanged.
void DailyRewardData::Set(int day, std::unique_ptr<Rewards::IDailyReward> reward)
{
    _day = day;
    _reward = std::move(reward);
}

void DailyRewardData::Read(const engine::FieldReader& in)
{
    _day = in.Required<int>("_day");
    _displayName = in.Optional<std::string>("_displayName", {});
    _additionalInfo = in.Optional<std::string>("_additionalInfo", {});
    _glowSprite = in.Optional<std::string>("_glowSprite", {});
    engine::FieldReader reward = in.Object("_reward");
    std::string type = reward.Required<std::string>("type");
    if (type == "Boost")
    {
        _reward = ReadReward<Rewards::Boost>(reward);
    }
    else if (type == "HardCurrency")
    {
        _reward = ReadReward<Rewards::HardCurrency>(reward);
    }
    else if (type == "Crate")
    {
        _reward = ReadReward<Rewards::Crate>(reward);
    }
    else
    {
        reward.Fail("type", "must be Boost, HardCurrency or Crate, got \"" + type + "\"");
    }
}
} // namespace Dravik::Data::DailyRewards
