// Use a given boost once.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/boosts/boost_data.h"
#include "game/missions/objectives/flag_objective_state.h"
#include "game/missions/objectives/objective_data.h"

namespace Dravik::Data::Missions::Objectives
{
// Holds the boost to be used and the state that listens for it. The definition can be filled from
// a pointer or from the _boost field, and it creates the state, which later reads the boost back
// through its _data pointer.
class UseBoostData : public ObjectiveData
{
public:
    UseBoostData() = default;
    explicit UseBoostData(Boosts::BoostData* boost) : _boost(boost != nullptr ? boost->AssetName() : "", boost) {}
    Boosts::BoostData* Boost() const { return _boost.Get(); }
    std::type_index StateType() const override;
    std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;
    void Read(const engine::FieldReader& in) override { in.Ref("_boost", _boost); }

private:
    engine::AssetRef<Boosts::BoostData> _boost;
};
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
class UseBoostState : public FlagObjectiveState<Data::Missions::Objectives::UseBoostData>
{
public:
    // The destructor runs this class's own Dispose, so the subscription ends even when no one
    // disposed the state first.
    ~UseBoostState() override { Dispose(); }
    const char* TypeName() const override { return "UseBoostState"; }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    void BoostActivated(BoostState* boost);
};
} // namespace Dravik::State::Missions
