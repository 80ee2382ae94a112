// The scene "Game": camera, light, the world's containers with the deposits' placement points and one fog layer
// per explorer tier, the sound player, and the scene root. The designer data is loaded by the caller and lives for
// the process.
#pragma once

#include <filesystem>

namespace engine
{
class AssetDatabase;
class Scene;
} // namespace engine
namespace Dravik::Data
{
class GameConfig;
namespace Settings
{
class SettingsData;
}
} // namespace Dravik::Data

namespace Dravik::View
{
class GameComponent;

class GameScene
{
public:
    static constexpr const char* Name = "Game";

    struct Options
    {
        Data::GameConfig* config = nullptr;
        Data::Settings::SettingsData* settings = nullptr;
        std::filesystem::path dataFolder;
        // Where the sound banks come from; without it the sound player has no banks and plays nothing.
        const engine::AssetDatabase* assets = nullptr;
    };

    static GameComponent& Build(engine::Scene& scene, const Options& options);
};
} // namespace Dravik::View
