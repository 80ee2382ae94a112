// Research a given node.
#pragma once

#include "engine/assets/asset_ref.h"
#include "game/data/research/research_data.h"
#include "game/missions/objectives/flag_objective_state.h"
#include "game/missions/objectives/objective_data.h"

namespace Dravik::Data::Missions::Objectives
{
// Pairs the definition, which names a research node, with the state that tracks it. CreateInstance
// makes the state, Initialize links it to the definition and Dispose ends its event subscription.
class ResearchNodeData : public ObjectiveData
{
public:
    ResearchNodeData() = default;
    // A null node gives an empty name, avoiding a call through the null pointer.
    explicit ResearchNodeData(Research::ResearchData* node) : _research(node != nullptr ? node->Name() : "", node) {}
    Research::ResearchData* Research() const { return _research.Get(); }
    std::type_index StateType() const override;
    std::unique_ptr<State::Missions::IObjective> CreateInstance() const override;
    void Read(const engine::FieldReader& in) override { in.Ref("_research", _research); }

private:
    engine::AssetRef<Research::ResearchData> _research;
};
} // namespace Dravik::Data::Missions::Objectives

namespace Dravik::State::Missions
{
class ResearchNodeState : public FlagObjectiveState<Data::Missions::Objectives::ResearchNodeData>
{
public:
    // Disposing here removes the handler before the object is gone, so the event cannot call a
    // dead state.
    ~ResearchNodeState() override { Dispose(); }
    const char* TypeName() const override { return "ResearchNodeState"; }
    void Initialize(const Data::Missions::Objectives::ObjectiveData* data) override;
    void Dispose() override;
    void Researched(Data::Research::ResearchData* node);
};
} // namespace Dravik::State::Missions
