/*
 * Pays relics into the player's wallet and reports the gain to analytics. Both claims share
 * GainRelics and differ in the amount passed; the picture comes from the registered GameConfig, or
 * is empty without one.
 */
#include "game/data/daily_rewards/rewards/hard_currency.h"

#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/daily_rewards/i_daily_reward_analytics.h"
#include "game/state/game_state.h"

namespace Dravik::Data::DailyRewards::Rewards
{
namespace
{
// Through the wallet like every relic gain (a gain that is not finite is refused), then told to analytics.
void GainRelics(State::GameState& state, int relics)
{
    // The wallet goes first so that a refused gain leaves no earning in analytics.
    if (!Core::Wallet::GainHC(state.Wallet, static_cast<float>(relics)))
    {
        return;
    }
    if (auto* analytics = Corvane::Services::ServiceLocator::Instance().Resolve<IDailyRewardAnalytics>())
    {
        analytics->LogEarnHC(HardCurrency::RewardType, static_cast<float>(relics));
    }
}
} // namespace

std::string HardCurrency::AmountString() const { return std::to_string(_amount); }

std::string HardCurrency::Image() const
{
    auto* config = Corvane::Services::ServiceLocator::Instance().Resolve<GameConfig>();
    return config != nullptr ? config->HardCurrencyImage() : std::string();
}

engine::Color HardCurrency::RewardImageColor() const
{
    // Scales 8-bit channels to the 0 to 1 range, so red 103 becomes about 0.40; alpha is fully
    // opaque.
    return {103.0f / 255.0f, 214.0f / 255.0f, 230.0f / 255.0f, 1.0f};
}

void HardCurrency::Claim(State::GameState& state) { GainRelics(state, _amount); }

void HardCurrency::ClaimAdReward(State::GameState& state) { GainRelics(state, _amount * _adAmount); }

void HardCurrency::Read(const engine::FieldReader& in)
{
    // Both values default to 0 here, unlike the 1 and 2 of the boost and crate rewards, so a
    // record that omits _adAmount gives an ad claim of 0 relics.
    _amount = in.Optional<int>("_amount", 0);
    _adAmount = in.Optional<int>("_adAmount", 0);
}
} // namespace Dravik::Data::DailyRewards::Rewards
