// Buy a deposit: a given one, or any when none is named.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/deposit_data.h"
#include "game/missions/objectives/flag_objective_state.h"
#include "game/missions/objectives/objective_data.h"

namespace Dravik::Data::Missions::Objectives
{
// A null Deposit() is a valid definition meaning any deposit, and the state treats it as such.
class BuyDepositData : public ObjectiveData
{
public:
    BuyDepositData() = default;
    explicit BuyDepositData(DepositData* deposit) : _deposit(deposit != nullptr ? deposit->Name() : "", deposit) {}
    DepositData* Deposit() const { return _deposit.Get(); }
    std::type_index StateType() const override;
    std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;
    // Read as optional, unlike the resource references of other objectives, because leaving the
    // deposit out has a meaning.
    void Read(const engine::FieldReader& in) override { in.OptionalRef("_deposit", _deposit); }

private:
    engine::AssetRef<DepositData> _deposit;
};
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
class BuyDepositState : public FlagObjectiveState<Data::Missions::Objectives::BuyDepositData>
{
public:
    // Unsubscribes before the object goes away, as the hub holds its address; after an earlier
    // Dispose this does nothing.
    ~BuyDepositState() override { Dispose(); }
    const char* TypeName() const override { return "BuyDepositState"; }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    // Runs on each activation; repeated calls are harmless since the flag is set to 1, not counted
    // up.
    void DepositActivated(DepositState* deposit);
};
} // namespace Dravik::State::Missions
