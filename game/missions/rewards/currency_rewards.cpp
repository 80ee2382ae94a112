/*
 * Pays the two currency rewards into the wallet and supplies their image and amount text. Images
 * come from the registered game config, or are empty when there is none. The hard currency claim
 * also reports the earning once the wallet has accepted it.
 */
#include "game/missions/rewards/currency_rewards.h"

#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/research/i_research_screens.h"
#include "game/state/game_state.h"

namespace Dravik::Data::Missions::Rewards
{
namespace
{
const GameConfig* Config() { return Corvane::Services::ServiceLocator::Instance().Resolve<GameConfig>(); }
} // namespace

std::string SoftCurrency::Image() const
{
    const GameConfig* config = Config();
    return config != nullptr ? config->SoftCurrencyImage() : std::string();
}

std::string SoftCurrency::Amount() const { return "x " + UI::DisplayFormat::DisplayAmount(_amount); }

void SoftCurrency::Claim(State::GameState& state) { Core::Wallet::Gain(state.Wallet, static_cast<double>(_amount)); }

std::string HardCurrency::Image() const
{
    const GameConfig* config = Config();
    return config != nullptr ? config->HardCurrencyImage() : std::string();
}

std::string HardCurrency::Amount() const { return "x " + UI::DisplayFormat::DisplayAmount(_amount); }

void HardCurrency::Claim(State::GameState& state)
{
    // Logging depends on GainHC returning true, so a gain it turns down is not reported; absent
    // analytics do not block the payment.
    if (Core::Wallet::GainHC(state.Wallet, _amount))
    {
        auto* analytics = Corvane::Services::ServiceLocator::Instance().Resolve<Research::IResearchAnalytics>();
        if (analytics != nullptr)
        {
            analytics->LogEarnHC(RewardType, _amount);
        }
    }
}
} // namespace Dravik::Data::Missions::Rewards
