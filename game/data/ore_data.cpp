#include "game/data/ore_data.h"

#include "game/config/game_config.h"
#include "game/data/resource_item_lookup.h"
#include "game/state/game_state.h"

namespace Dravik::Data
{
State::IResourceItem* OreData::GetResourceItem(bool create)
{
    auto& services = Corvane::Services::ServiceLocator::Instance();
    auto* state = services.Resolve<State::GameState>();
    if (state == nullptr)
    {
        return nullptr;
    }
    static const std::vector<OreData*> unlisted;
    auto* config = services.Resolve<GameConfig>();
    // The unlock is logged to analytics by the online services once they exist; the lookup itself is complete.
    return FindOrCreateResourceItem(
        state->Resources.Ores, this, create, config != nullptr ? config->Ores() : unlisted,
        [](const State::ResourceOreState& entry) -> const OreData* { return entry.Ore; },
        [this] { return std::make_unique<State::ResourceOreState>(this); });
}

void OreData::Read(const engine::FieldReader& in)
{
    ReadIngredient(in);
    _value = in.Required<float>("_value");
}
} // namespace Dravik::Data
