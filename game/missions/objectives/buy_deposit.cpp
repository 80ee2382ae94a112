/*
 * Completes a mission when the wanted deposit becomes active, or when any does if the definition
 * names none. Initialize subscribes to activations and also checks the deposits already active,
 * since those send no new event. The flag is only ever raised here, and Dispose ends the
 * subscription.
 */
#include "game/missions/objectives/buy_deposit.h"

namespace Dravik::Data::Missions::Objectives
{
std::type_index BuyDepositData::StateType() const { return typeid(State::Missions::BuyDepositState); }

std::unique_ptr<State::Missions::IObjective> BuyDepositData::CreateInstance() const
{
    return std::make_unique<State::Missions::BuyDepositState>();
}
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
void BuyDepositState::Initialize(const Data::Missions::Objectives::ObjectiveData* data)
{
    FlagObjectiveState::Initialize(data);
    _events = Hubs();
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Subscribe<&BuyDepositState::DepositActivated>(this);
    }
    const GameState* state = Game();
    if (state == nullptr || _data == nullptr)
    {
        return;
    }
    // With every deposit already active no purchase is left to wait for, so the mission counts as
    // done whatever it names.
    bool allActive = true;
    for (const auto& deposit : state->Deposits)
    {
        allActive = allActive && deposit->Active;
        // The null check keeps an untyped deposit from matching a definition that names none.
        if (deposit->Active && deposit->Type != nullptr && deposit->Type == _data->Deposit())
        {
            _current = 1.0f;
        }
    }
    if (allActive)
    {
        _current = 1.0f;
    }
}

void BuyDepositState::Dispose()
{
    if (_events != nullptr)
    {
        _events->Deposit.Activated.Unsubscribe<&BuyDepositState::DepositActivated>(this);
        _events = nullptr;
    }
}

void BuyDepositState::DepositActivated(DepositState* deposit)
{
    if (_data == nullptr || _data->Deposit() == nullptr || (deposit != nullptr && deposit->Type == _data->Deposit()))
    {
        _current = 1.0f;
    }
}
} // namespace Dravik::State::Missions
