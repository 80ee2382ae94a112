// What the boost effects reach through the registry.
#pragma once

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State

namespace Dravik::Data::Boosts
{
class IBoostScreens;

Events::GameEvents* Hubs();
IBoostScreens* Screens();
// GameConfig.ApplyAlloyMultipliers and ApplyItemsMultipliers of the registered configuration, when there is one.
void StampProduction(const State::GameState& state);
} // namespace Dravik::Data::Boosts
