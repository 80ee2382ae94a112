// Researching and locking nodes on the player's researched set, the start-up rebuild of the multipliers the set
// implies, the asset registration of the node kinds and the checks the configured tree must pass.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class AssetDatabase;
class AssetFactory;
} // namespace engine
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
class ResearchData;

class ResearchTree
{
public:
    // False when the node is already researched (or no research node) or its costs cannot be consumed; true
    // otherwise, also when its effect did not record it (planet travel asks for confirmation first). A recorded
    // node raises ResearchEvents.Researched.
    static bool Unlock(State::GameState& state, ResearchData* node);
    // Removes a researched node and raises ResearchEvents.Locked; anything else changes nothing.
    static void Lock(State::GameState& state, ResearchData* node);

    // After the session reset the multipliers: SetValues of every researched node, then of every planetary node
    // of the configuration, researched or not.
    static void SetValues(State::GameState& state, const GameConfig& config);

    // Type tags are the class names ("Smelter", "DepositMineRate", ...); the family is "research" (data/research/,
    // every record names its type).
    static void RegisterTypes(engine::AssetFactory& factory);
    static void AddFamilies(engine::AssetDatabase& database);

    // Problems of the configured tree, one text each; empty when it is sound: every entry a research node, the
    // explorer nodes at positions 1, 2, ... (the session's tier repair relies on it) and exactly one per deposit
    // tier beyond the first, every planetary node's amount equal to the planet-change rank.
    static std::vector<std::string> Check(const GameConfig& config);
};
} // namespace Dravik::Data::Research
