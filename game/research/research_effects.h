// What the node effects reach through the registry: the hubs and the configuration's multiplier stamps.
#pragma once

namespace Dravik::Events
{
class GameEvents;
} // namespace Dravik::Events
namespace Dravik::State
{
class GameState;
} // namespace Dravik::State
namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Data::Research
{
Events::GameEvents* Hubs();
GameConfig* Config();
// GameConfig.ApplyAlloyMultipliers / ApplyItemsMultipliers of the registered configuration, when there is one.
void StampAlloys(const State::GameState& state);
void StampItems(const State::GameState& state);
} // namespace Dravik::Data::Research
