/*
 * Turns a configured share of the planet value into cash, paid in one step with nothing to undo
 * later. The description text and the payment work out the share separately: the text reads the
 * game state from the service locator, the payment uses the state passed in.
 */
#include "game/boosts/cash_boost.h"

#include "framework/format/display_format.h"
#include "framework/services/service_locator.h"
#include "game/core/wallet.h"
#include "game/state/game_state.h"

#include <cmath>

namespace Dravik::Data::Boosts
{
namespace
{
double Payout()
{
    // With no game state registered the payout counts as 0, so a description can still be built.
    auto* state = Corvane::Services::ServiceLocator::Instance().Resolve<State::GameState>();
    return state != nullptr ? state->PlanetValueLarge() : 0.0;
}
} // namespace

std::string CashBoost::Description() const
{
    // The designer's text has one placeholder, "{0}", for the payout.
    std::string text = _description;
    const std::string::size_type at = text.find("{0}");
    if (at != std::string::npos)
    {
        text.replace(at, 3, GetCashRewardValue());
    }
    return text;
}

std::string CashBoost::GetCashRewardValue() const
{
    return UI::DisplayFormat::DisplayCurrency(Payout() * static_cast<double>(_value));
}

void CashBoost::Execute(State::GameState& state)
{
    // Rounded down to whole units: a planet value of 1,234 at 0.1 gives 123.4 and pays 123.
    Core::Wallet::Gain(state.Wallet, std::floor(state.PlanetValueLarge() * static_cast<double>(_value)));
}

void CashBoost::Read(const engine::FieldReader& in)
{
    ReadBoost(in);
    _value = in.Optional<float>("_value", 0.1f);
}
} // namespace Dravik::Data::Boosts
