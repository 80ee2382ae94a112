// The scenes the program can load, registered by name.
#pragma once

#include <memory>
#include <string>

namespace engine
{
class AssetDatabase;
class Engine;
class Localization;
class PrefabRegistry;
} // namespace engine

namespace Dravik::Data
{
class GameConfig;
namespace Settings
{
class SettingsData;
} // namespace Settings
} // namespace Dravik::Data

namespace app
{
// The designer data and the stored settings of the game, loaded once for the program's life: definitions never
// move once loaded, and scene reloads build on the same ones.
struct GameContent
{
    GameContent();
    ~GameContent();

    // Null with the reason (naming the file and the field) when the data cannot be read.
    static std::unique_ptr<GameContent> Load(std::string& error);

    std::unique_ptr<engine::AssetDatabase> data;
    std::unique_ptr<engine::Localization> texts;   // data/locales
    std::unique_ptr<engine::PrefabRegistry> menus; // the screens' templates by name
    Dravik::Data::GameConfig* config = nullptr;
    std::unique_ptr<Dravik::Data::Settings::SettingsData> settings;
};

void RegisterScenes(engine::Engine& engine, GameContent& content);
// The scene the program starts on: the splash.
const char* FirstSceneName();
} // namespace app
