// Discover a resource: own a deposit whose stock holds an ore of that name.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/ingredient_data.h"
#include "game/missions/objectives/flag_objective_state.h"
#include "game/missions/objectives/objective_data.h"

namespace Dravik::Data::Missions::Objectives
{
// Names the ingredient to look for; the state searches the deposits' ore stacks for one with the
// same name.
class DiscoverResourceData : public ObjectiveData
{
public:
    DiscoverResourceData() = default;
    explicit DiscoverResourceData(IngredientData* resource)
        : _resource(resource != nullptr ? resource->AssetName() : "", resource)
    {
    }
    IngredientData* Resource() const { return _resource.Get(); }
    std::type_index StateType() const override;
    std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;
    // Read with Ref, not OptionalRef: a null resource matches no deposit, so this objective has no
    // "any" form.
    void Read(const engine::FieldReader& in) override { in.Ref("_resource", _resource); }

private:
    engine::AssetRef<IngredientData> _resource;
};
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
class DiscoverResourceState : public FlagObjectiveState<Data::Missions::Objectives::DiscoverResourceData>
{
public:
    // Needed when the state was still waiting for an activation, because the hub holds its
    // address.
    ~DiscoverResourceState() override { Dispose(); }
    const char* TypeName() const override { return "DiscoverResourceState"; }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    void DepositActivated(DepositState* deposit);

private:
    // Shared by the scan in Initialize and the activation handler; false when the definition or
    // its resource is missing.
    bool Holds(const DepositState& deposit) const;
};
} // namespace Dravik::State::Missions
