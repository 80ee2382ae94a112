/*
 * Holds the behaviour that the node kinds share. ReadNode fills the designer fields, CanExecute
 * tests prerequisites and stock, and ConsumeCost repeats that test before it takes the costs.
 * Prerequisites are kept as asset references, and each check resolves them again to look them up
 * in the state's researched set.
 */
#include "game/research/research_node.h"

#include "game/data/ingredient_data.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"

namespace Dravik::Data::Research
{
ResearchNode* ResearchNode::Of(ResearchData* data) { return dynamic_cast<ResearchNode*>(data); }

const ResearchNode* ResearchNode::Of(const ResearchData* data) { return dynamic_cast<const ResearchNode*>(data); }

std::vector<ResearchData*> ResearchNode::Prerequisite() const
{
    std::vector<ResearchData*> nodes;
    nodes.reserve(_prerequisite.size());
    for (const engine::AssetRef<ResearchData>& ref : _prerequisite)
    {
        nodes.push_back(ref.Get());
    }
    return nodes;
}

void ResearchNode::SetPrerequisite(const std::vector<ResearchData*>& nodes)
{
    _prerequisite.clear();
    for (ResearchData* node : nodes)
    {
        // A null node still gets an entry, with an empty name, so the list keeps its length and
        // order.
        _prerequisite.emplace_back(node != nullptr ? node->Name() : std::string(), node);
    }
}

bool ResearchNode::PrerequisiteResearched(const State::GameState& state) const
{
    // Without this case a node that lists no prerequisite would fall through to false and could
    // not be researched.
    if (_prerequisite.empty())
    {
        return true;
    }
    for (const engine::AssetRef<ResearchData>& ref : _prerequisite)
    {
        if (state.Research.Contains(ref.Get()))
        {
            return true;
        }
    }
    return false;
}

bool ResearchNode::CanExecute(const State::GameState& state) const
{
    if (!PrerequisiteResearched(state))
    {
        return false;
    }
    for (const IngredientQuantityData& row : _cost)
    {
        IngredientData* ingredient = row.Ingredient();
        // A missing ingredient or entry counts as a stock of 0, so its row fails as soon as the
        // quantity is above 0.
        const State::IResourceItem* entry = ingredient != nullptr ? ingredient->GetResourceItem(false) : nullptr;
        const double amount = entry != nullptr ? entry->Amount() : 0.0;
        if (amount < static_cast<double>(row.Quantity()))
        {
            return false;
        }
    }
    return true;
}

bool ResearchNode::ConsumeCost(State::GameState& state)
{
    // The whole list is tested before the first row is taken, so a refusal leaves stock and planet
    // value as they were.
    if (!CanExecute(state))
    {
        return false;
    }
    for (const IngredientQuantityData& row : _cost)
    {
        State::IResourceItem* entry = row.Ingredient()->GetResourceItem(true);
        if (entry == nullptr)
        {
            continue;
        }
        const double quantity = static_cast<double>(row.Quantity());
        entry->SetAmount(entry->Amount() - quantity);
        // With 50 in stock, a quantity of 20 and a Value() of 3, the stock falls to 30 and the
        // planet value rises by 60.
        state.SetPlanetValueLarge(state.PlanetValueLarge() + entry->Value() * quantity);
    }
    return true;
}

std::string ResearchNode::GetPrequisiteString(const State::GameState& state) const
{
    for (const engine::AssetRef<ResearchData>& ref : _prerequisite)
    {
        // This looks for a missing entry while PrerequisiteResearched needs just one hit: with A
        // researched and B not, B is named although the node's prerequisites count as met.
        if (!state.Research.Contains(ref.Get()))
        {
            const ResearchNode* node = Of(ref.Get());
            return node != nullptr ? node->Name() : std::string();
        }
    }
    return {};
}

void ResearchNode::SetValues(State::GameState&) const {}

void ResearchNode::ReadNode(const engine::FieldReader& in)
{
    _image = in.Optional<std::string>("_image", {});
    _imageBuildingMenu = in.Optional<std::string>("_imageBuildingMenu", {});
    const std::vector<int> position = in.Optional<std::vector<int>>("_position", {0, 0});
    if (position.size() != 2)
    {
        in.Fail("_position", "must be a pair of whole numbers [x, y]");
    }
    _position = {position[0], position[1]};
    _name = in.Required<std::string>("_name");
    _description = in.Optional<std::string>("_description", {});
    _cost.clear();
    in.OptionalList("_cost", _cost, [](IngredientQuantityData& row, const engine::FieldReader& r) { row.Read(r); });
    // Cleared before the test, so a record without the field ends with no prerequisites.
    _prerequisite.clear();
    if (in.Has("_prerequisite"))
    {
        in.RefList("_prerequisite", _prerequisite);
    }
    _enabled = in.Optional<bool>("_enabled", true);
    _sortingOrder = in.Optional<int>("_sortingOrder", 0);
}
} // namespace Dravik::Data::Research
