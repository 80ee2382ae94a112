// Every asset family of the game's designer data, registered and bound in one place, so the program, the scene
// and the tests read data/ the same way.
#pragma once

namespace engine
{
class AssetDatabase;
} // namespace engine

namespace Dravik::Data
{
class GameConfig;
} // namespace Dravik::Data

namespace Dravik::Setup
{
class GameAssets
{
public:
    // Type tags and families of definitions, configuration, research, boosts, missions and the sound banks.
    static void Register(engine::AssetDatabase& database);
    // After Load: the configuration asset, with its lists completed from the families. Throws
    // engine::MissingKeyError when the data holds no configuration.
    static Data::GameConfig& Bind(engine::AssetDatabase& database);
};
} // namespace Dravik::Setup
