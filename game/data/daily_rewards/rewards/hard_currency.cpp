#include "game/data/daily_rewards/rewards/hard_currency.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"

namespace Dravik::Data::DailyRewards::Rewards
{
namespace
{
// What the wallet's relic gain does: add the relics, then raise the gain (and with it the change) event.
void GainRelics(State::GameState& state, int relics)
{
    state.Wallet.HardCurrency += static_cast<float>(relics);
    if (auto* events = Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>())
    {
        events->Wallet.OnGainHardCurrency(static_cast<float>(relics));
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
    return {103.0f / 255.0f, 214.0f / 255.0f, 230.0f / 255.0f, 1.0f};
}

void HardCurrency::Claim(State::GameState& state) { GainRelics(state, _amount); }

void HardCurrency::ClaimAdReward(State::GameState& state) { GainRelics(state, _amount * _adAmount); }

void HardCurrency::Read(const engine::FieldReader& in)
{
    _amount = in.Optional<int>("_amount", 0);
    _adAmount = in.Optional<int>("_adAmount", 0);
}
} // namespace Dravik::Data::DailyRewards::Rewards
