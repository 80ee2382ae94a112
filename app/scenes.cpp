#include "scenes.h"

#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/data_folder.h"
#include "engine/device/file_settings.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/showcase.h"
#include "game/config/game_data_assets.h"
#include "game/core/settings_data.h"
#include "view/world/game_scene.h"

#include <exception>
#include <memory>

namespace app
{
namespace
{
// Holds the engine's demo scene for as long as its scene lives: the program shows it until the game scene exists.
class ShowcaseHost : public engine::Component
{
public:
    void Awake() override
    {
        engine::Engine& engine = *GetEngine();
        _showcase = std::make_unique<engine::Showcase>(*GetScene(), engine.Require<engine::Renderer>(),
                                                       engine.Require<engine::RenderSystem>());
    }
    void OnDestroy() override { _showcase.reset(); }

private:
    std::unique_ptr<engine::Showcase> _showcase;
};
// The designer data, read once and kept for the process: definitions never move once loaded.
engine::AssetDatabase* GameData()
{
    static std::unique_ptr<engine::AssetDatabase> database;
    static bool tried = false;
    if (!tried)
    {
        tried = true;
        auto loading = std::make_unique<engine::AssetDatabase>();
        try
        {
            Dravik::Data::GameDataAssets::Register(*loading);
            loading->Load();
            database = std::move(loading);
        }
        catch (const std::exception& error)
        {
            engine::Log::Error(std::string("cannot read the game data: ") + error.what());
        }
    }
    return database.get();
}

// The folder the settings file lives in is the game's data folder.
std::filesystem::path DataFolderOf(engine::Engine& engine)
{
    if (auto* settings = dynamic_cast<engine::FileSettings*>(engine.Get<engine::Settings>()))
    {
        return settings->Path().parent_path();
    }
    return engine::DataFolder::Prepare("").path;
}

void BuildGame(engine::Engine& engine, engine::Scene& scene)
{
    engine::AssetDatabase* data = GameData();
    if (data == nullptr)
    {
        return;
    }
    static std::unique_ptr<Dravik::Data::Settings::SettingsData> settings;
    if (engine::Settings* store = engine.Get<engine::Settings>())
    {
        settings = std::make_unique<Dravik::Data::Settings::SettingsData>(*store);
    }
    Dravik::View::GameScene::Options options;
    options.config = &Dravik::Data::GameDataAssets::Config(*data);
    options.settings = settings.get();
    options.dataFolder = DataFolderOf(engine);
    Dravik::View::GameScene::Build(scene, options);
}
} // namespace

void RegisterScenes(engine::Engine& engine)
{
    engine.Scenes().Register(Dravik::View::GameScene::Name,
                             [&engine](engine::Scene& scene) { BuildGame(engine, scene); });
    engine.Scenes().Register("Showcase", [](engine::Scene& scene)
                             { scene.CreateNode("ShowcaseHost").AddComponent<ShowcaseHost>(); });
}

const char* FirstSceneName() { return Dravik::View::GameScene::Name; }
} // namespace app
