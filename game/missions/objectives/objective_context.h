// What the progress states read from the registry: the player state, the hubs and the prestige multiplier.
#pragma once

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/state/game_state.h"

namespace Dravik::State::Missions
{
inline GameState* Game() { return Corvane::Services::ServiceLocator::Instance().Resolve<GameState>(); }

inline Events::GameEvents* Hubs()
{
    return Corvane::Services::ServiceLocator::Instance().Resolve<Events::GameEvents>();
}

// Amounts grow with the planet: planet 0 asks the amount, planet 1 twice it, and so on.
inline int Prestige()
{
    const GameState* state = Game();
    return state != nullptr ? state->Planet + 1 : 1;
}

// Saved progress fields: a missing field keeps the default, as everywhere in the save.
inline void ReadNumber(const nlohmann::ordered_json& in, const char* name, double& out)
{
    auto it = in.find(name);
    if (it != in.end() && it->is_number())
    {
        out = it->get<double>();
    }
}
} // namespace Dravik::State::Missions
