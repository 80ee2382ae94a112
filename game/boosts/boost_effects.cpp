/*
 * Gives boost code its way to the event hub, the screens and the production configuration. The
 * registry is asked again on each call and nothing is cached, so callers must be ready for null
 * when a service is not registered.
 */
#include "game/boosts/boost_effects.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/boosts/i_boost_screens.h"
#include "game/config/game_config.h"

namespace Dravik::Data::Boosts
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }
} // namespace

Events::GameEvents* Hubs() { return Services().Resolve<Events::GameEvents>(); }

IBoostScreens* Screens() { return Services().Resolve<IBoostScreens>(); }

void StampProduction(const State::GameState& state)
{
    if (GameConfig* config = Services().Resolve<GameConfig>())
    {
        config->ApplyAlloyMultipliers(state);
        config->ApplyItemsMultipliers(state);
    }
}
} // namespace Dravik::Data::Boosts
