/*
 * Grants boost charges by finding the player's record for the boost and raising its Amount. Both
 * claim paths go through Add and differ in the number of charges; a missing boost or boost list
 * leaves the state unchanged.
 */
#include "game/data/daily_rewards/rewards/boost.h"

#include "game/state/boost_state.h"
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

// The ad value is a multiplier, not a count: amount 3 with adAmount 2 adds 6 charges.
void Boost::ClaimAdReward(State::GameState& state) { Add(state, _adAmount * _amount); }

void Boost::Add(State::GameState& state, int charges) const
{
    if (!_boost || !state.Boosts)
    {
        return;
    }
    for (auto& record : *state.Boosts)
    {
        // Records are matched by the address of the boost asset, not by its name.
        if (record != nullptr && record->Type == _boost.Get())
        {
            record->Amount += charges;
            return;
        }
    }
}

void Boost::Read(const engine::FieldReader& in)
{
    in.Ref("_boost", _boost);
    _amount = in.Optional<int>("_amount", 1);
    _adAmount = in.Optional<int>("_adAmount", 2);
}
} // namespace Dravik::Data::DailyRewards::Rewards
