/*
 * Looks up the two registered services anew on each call and hands the state to the
 * configuration's multiplier stamps; while no configuration is registered, both stamps do nothing,
 * so the callers need no test of their own.
 */
#include "game/research/research_effects.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"

namespace Dravik::Data::Research
{
Events::GameEvents* Hubs() { return Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>(); }

GameConfig* Config() { return Corvane::Services::ServiceLocator::Instance().Resolve<GameConfig>(); }

void StampAlloys(const State::GameState& state)
{
    if (GameConfig* config = Config())
    {
        config->ApplyAlloyMultipliers(state);
    }
}

void StampItems(const State::GameState& state)
{
    if (GameConfig* config = Config())
    {
        config->ApplyItemsMultipliers(state);
    }
}
} // namespace Dravik::Data::Research
