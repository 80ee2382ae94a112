// What every research node shares: its designer fields, the prerequisite and cost checks and the virtual
// operations of the effect kinds. The configuration hands nodes out as ResearchData; Of() gives this view.
#pragma once

#include "engine/assets/asset_ref.h"
#include "engine/assets/field_reader.h"
#include "game/data/ingredient_quantity_data.h"
#include "game/data/research/research_data.h"

#include <string>
#include <utility>
#include <vector>

namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Data::Research
{
class ResearchNode : public ResearchData
{
public:
    // Null for a definition that is not a research node of this module (or null).
    static ResearchNode* Of(ResearchData* data);
    static const ResearchNode* Of(const ResearchData* data);

    const std::string& Image() const { return _image; }
    const std::string& ImageBuildinMenu() const { return _imageBuildingMenu; }
    const std::pair<int, int>& Position() const { return _position; }
    // The localization key of the title; AssetName() is the asset's own name.
    const std::string& Name() const { return _name; }
    const std::string& AssetName() const { return engine::Asset::Name(); }
    const std::string& Description() const { return _description; }
    const std::vector<IngredientQuantityData>& Cost() const { return _cost; }
    std::vector<ResearchData*> Prerequisite() const;
    bool Enabled() const { return _enabled; }
    int SortingOrder() const { return _sortingOrder; }

    // Prerequisites met and every cost in stock. Only reads: a cost resource the player never had creates no
    // inventory entry, so showing a node changes nothing.
    virtual bool CanExecute(const State::GameState& state) const;
    // CanExecute, then takes the costs from the stock and adds their value to the planet value.
    virtual bool ConsumeCost(State::GameState& state);
    // Name of the first prerequisite not researched, in list order; empty when none is missing.
    virtual std::string GetPrequisiteString(const State::GameState& state) const;
    // Re-applies the node's share of the state's multipliers, with no other side effect.
    virtual void SetValues(State::GameState& state) const;
    // Applies the effect; true records the node as researched.
    virtual bool Execute(State::GameState& state) = 0;

    // Any one prerequisite researched (or none listed).
    bool PrerequisiteResearched(const State::GameState& state) const;

    // ---- built in code (tests, tools) ----
    void SetName(std::string name) { _name = std::move(name); }
    void SetCost(std::vector<IngredientQuantityData> cost) { _cost = std::move(cost); }
    void SetPrerequisite(const std::vector<ResearchData*>& nodes);

protected:
    ResearchNode() = default;
    void ReadNode(const engine::FieldReader& in);

private:
    std::string _image;
    std::string _imageBuildingMenu;
    std::pair<int, int> _position{0, 0};
    std::string _name;
    std::string _description;
    std::vector<IngredientQuantityData> _cost;
    std::vector<engine::AssetRef<ResearchData>> _prerequisite;
    bool _enabled = true;
    int _sortingOrder = 0;
};
} // namespace Dravik::Data::Research
