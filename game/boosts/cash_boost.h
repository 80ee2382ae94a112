// Pays a share of the planet value in cash at once.
#pragma once

#include "game/boosts/boost_kind.h"

#include <string>

namespace Dravik::Data::Boosts
{
class CashBoost : public BoostKind
{
public:
    float Value() const { return _value; }
    void SetValue(float v) { _value = v; }
    std::string Description() const override;
    // The payout as currency text.
    std::string GetCashRewardValue() const;
    void Execute(State::GameState& state) override;

    void Read(const engine::FieldReader& in);

private:
    float _value = 0.1f;
};
} // namespace Dravik::Data::Boosts
