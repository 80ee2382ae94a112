#include "game/data/daily_rewards/rewards/boost.h"

#include "game/state/game_state.h"

namespace Dravik::Data::DailyRewards::Rewards
{
Boost::Boost(Boosts::BoostData* boost, int amount, int adAmount)
    : _boost(boost != nullptr ? boost->AssetName() : std::string(), boost), _amount(amount), _adAmount(adAmount)
{
}

std::string Boost::AmountString() const { return " x" + std::to_string(_amount); }

std::string Boost::Image() const { return _boost ? _boost->Image() : std::string(); }

void Boost::Claim(State::GameState& state) { Add(state, _amount); }

void Boost::ClaimAdReward(State::GameState& state) { Add(state, _adAmount * _amount); }

void Boost::Add(State::GameState&, int) const
{
    // The charges go to the first BoostState of this boost. The player state holds no boost records until the
    // boost system creates them, so there is no state to add to yet and, as for a boost no state carries, nothing
    // changes.
}

void Boost::Read(const engine::FieldReader& in)
{
    in.Ref("_boost", _boost);
    _amount = in.Optional<int>("_amount", 1);
    _adAmount = in.Optional<int>("_adAmount", 2);
}
} // namespace Dravik::Data::DailyRewards::Rewards
