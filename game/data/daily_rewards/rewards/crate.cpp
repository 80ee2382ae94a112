/*
 * Grants free crates by raising the state counter that matches the referenced crate's rarity, and
 * picks the picture by that same rarity. The crate's contents are not rolled here; claiming
 * changes a counter and nothing else.
 */
#include "game/data/daily_rewards/rewards/crate.h"

#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"

namespace Dravik::Data::DailyRewards::Rewards
{
Crate::Crate(Crates::CrateData* crate, int amount, int adAmount)
    : _crate(crate != nullptr ? crate->Name() : std::string(), crate), _amount(amount), _adAmount(adAmount)
{
}

std::string Crate::AmountString() const { return "x " + std::to_string(_amount); }

std::string Crate::Image() const
{
    auto* config = Corvane::Services::ServiceLocator::Instance().Resolve<GameConfig>();
    if (config == nullptr || !_crate)
    {
        return {};
    }
    // The rarity value serves as the index, so the configured images must run Common, Epic,
    // Legendary. A list of two images gives an empty string for Legendary, whose index is 2.
    size_t index = static_cast<size_t>(_crate->Rarity());
    return index < config->CrateImages().size() ? config->CrateImages()[index] : std::string();
}

void Crate::Claim(State::GameState& state) { Add(state, _amount); }

// With the defaults of 1 and 2 this adds 2 crates, where Claim adds 1.
void Crate::ClaimAdReward(State::GameState& state) { Add(state, _amount * _adAmount); }

void Crate::Add(State::GameState& state, int crates) const
{
    if (!_crate)
    {
        return;
    }
    switch (_crate->Rarity())
    {
    case Crates::RarityType::Common:
        state.FreeCommonCrates += crates;
        break;
    case Crates::RarityType::Epic:
        state.FreeEpicCrates += crates;
        break;
    case Crates::RarityType::Legendary:
        state.FreeLegendaryCrates += crates;
        break;
    }
}

void Crate::Read(const engine::FieldReader& in)
{
    in.Ref("_crate", _crate);
    _amount = in.Optional<int>("_amount", 1);
    _adAmount = in.Optional<int>("_adAmount", 2);
}
} // namespace Dravik::Data::DailyRewards::Rewards
