/*
 * Loads the game's data once and registers the scene builders that use it. GameContent::Load fills
 * the tables, texts and menu templates; RegisterScenes then stores callbacks that hold the engine
 * and the content by reference, so both must outlive any scene load. Building the game scene
 * passes raw pointers into that content to the service locator, the world and the menus, while the
 * content keeps ownership. The settings object comes later than the rest: a game scene build
 * creates it from the engine's settings store.
 */
#include "scenes.h"

#include "screen_analytics.h"

#include "engine/assets/asset_database.h"
#include "engine/assets/prefab_registry.h"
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
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "framework/services/service_locator.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/core/settings_data.h"
#include "game/setup/game_assets.h"
#include "ui/hud/shared_menu_prefab.h"
#include "ui/screens/buildings/building_menu_prefab.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/resources/resources_menu_prefab.h"
#include "ui/screens/tutorial/tutorial_menu_prefab.h"
#include "ui/shell/menu_service.h"
#include "ui/splash/first_scene.h"
#include "view/world/game_scene.h"
#if OREBIT_DEBUG_TOOLS
#include "debug/remote_debug_console.h"
#include "framework/menus/ui_settings.h"
#include "ui/debug/debug_popup.h"
#endif

#include <algorithm>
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
    // Lets the showcase go when the component is told to end, not later with the member's
    // destructor, as it was built on the scene and the render services.
    void OnDestroy() override { _showcase.reset(); }

private:
    std::unique_ptr<engine::Showcase> _showcase;
};
// The folder the settings file lives in is the game's data folder.
std::filesystem::path DataFolderOf(engine::Engine& engine)
{
    // A missing store and a store that is not file-backed both give null here, since dynamic_cast
    // passes null through, and both take the fallback below.
    if (auto* settings = dynamic_cast<engine::FileSettings*>(engine.Get<engine::Settings>()))
    {
        return settings->Path().parent_path();
    }
    return engine::DataFolder::Prepare("").path;
}

void BuildGame(engine::Engine& engine, GameContent& content, engine::Scene& scene)
{
    // Created by the first build that finds a store and reused by later ones, so scene reloads
    // share one object. Without a store it stays null, and the next build tries again.
    if (!content.settings)
    {
        if (engine::Settings* store = engine.Get<engine::Settings>())
        {
            content.settings = std::make_unique<Dravik::Data::Settings::SettingsData>(*store);
        }
    }
    // The tables outlive every scene; each scene's fresh registry gets them again.
    Corvane::Services::ServiceLocator::Instance().RegisterInstance<engine::Localization>(content.texts.get());
    if (content.settings)
    {
        Corvane::Services::ServiceLocator::Instance().RegisterInstance<Dravik::Data::Settings::SettingsData>(
            content.settings.get());
    }
    Dravik::View::GameScene::Options options;
    options.config = content.config;
    // Null when the engine has no settings store; the locator then gets no settings entry from
    // this build either.
    options.settings = content.settings.get();
    options.dataFolder = DataFolderOf(engine);
    options.assets = content.data.get();
    Dravik::View::GameScene::Build(scene, options);
    scene.CreateNode("RewardedAdManager").AddComponent<Dravik::Advertisements::RewardedAdManager>();
    scene.CreateNode("ScreenAnalytics").AddComponent<ScreenAnalytics>();

    // The screens: one canvas over the world, its event system, and the menu service that loads the menu groups
    // once the scene root, the state, the configuration and the camera are registered.
    engine::Node& canvasNode = scene.CreateNode("Canvas");
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    engine::EventSystem& events = scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();
    // Comes after the canvas and the event system because its setup carries their addresses. The
    // data and menus pointers are borrowed from the content.
    scene.CreateNode("MenuService")
        .AddComponent<Dravik::UI::MenuService>(
            Halbrook::UI::MenuManager::Setup{&canvas, &events, content.data.get(), content.menus.get()});
#if OREBIT_DEBUG_TOOLS
    scene.CreateNode("RemoteDebugConsole").AddComponent<Dravik::Debug::RemoteDebugConsole>();
#endif
}

#if OREBIT_DEBUG_TOOLS
// The debug popup joins the popups only in builds that have the developer tools.
void AddDebugPopup(engine::AssetDatabase& data, engine::PrefabRegistry& menus)
{
    // The template is registered even when the settings asset or its "Popups" group is not found;
    // only the menu list entry depends on them.
    Dravik::UI::Popups::DebugPopup::Register(menus);
    auto* settings = data.Find<Halbrook::UI::UISettings>(Halbrook::UI::UISettings::AssetName);
    if (settings == nullptr)
    {
        return;
    }
    const auto& names = settings->GroupsNames();
    const auto popups = std::find(names.begin(), names.end(), "Popups");
    // The position of the name is the index into the menus list: with the names "Main" and
    // "Popups" it is 1, so the popup joins the second group. A name that is not found gives the
    // list's size, which the check below turns away before any access. That check also covers a
    // menus list shorter than the names list.
    const auto group = static_cast<std::size_t>(popups - names.begin());
    if (popups != names.end() && group < settings->GroupsMenus().size())
    {
        // Changes the loaded asset in place, so a second call on the same data would list the
        // popup twice.
        settings->GroupsMenus()[group].menuList.push_back(Dravik::UI::Popups::DebugPopup::PrefabName);
    }
}
#endif
} // namespace

// Defined here and not in the header, where the types held by unique_ptr are only declared:
// destroying them needs their full definitions.
GameContent::GameContent() = default;
GameContent::~GameContent() = default;

std::unique_ptr<GameContent> GameContent::Load(std::string& error)
{
    auto content = std::make_unique<GameContent>();
    content->data = std::make_unique<engine::AssetDatabase>();
    // The order matters: asset types are registered before the load, and binding, the locale
    // folder and the debug popup use the loaded database. An exception derived from std::exception
    // at any step becomes the error text and a null result, and the partly filled content is freed
    // on return. The settings are not touched here and stay null.
    try
    {
        Dravik::Setup::GameAssets::Register(*content->data);
        content->data->Load();
        // Keeps only the address of the returned configuration; the content does not own it
        // through this pointer.
        content->config = &Dravik::Setup::GameAssets::Bind(*content->data);
        content->texts = std::make_unique<engine::Localization>(content->data->Root() / "locales");
        content->menus = std::make_unique<engine::PrefabRegistry>();
        Dravik::UI::Menus::RegisterShellMenus(*content->menus);
        Dravik::UI::Menus::DepositMenuPrefab::Register(*content->menus);
        Dravik::UI::Menus::ResourcesMenuPrefab::Register(*content->menus);
        Dravik::UI::Menus::BuildingMenuPrefab::Register(*content->menus);
        Dravik::UI::Menus::TutorialMenuPrefab::Register(*content->menus);
#if OREBIT_DEBUG_TOOLS
        AddDebugPopup(*content->data, *content->menus);
#endif
    }
    catch (const std::exception& failure)
    {
        error = failure.what();
        return nullptr;
    }
    return content;
}

void RegisterScenes(engine::Engine& engine, GameContent& content)
{
    // The callback reads the content when the scene is built, not now, so it sees the settings
    // object an earlier build left there.
    engine.Scenes().Register(Dravik::View::GameScene::Name,
                             [&engine, &content](engine::Scene& scene) { BuildGame(engine, content, scene); });
    engine.Scenes().Register(TermsOfService::FirstScene::Name,
                             [&content](engine::Scene& scene)
                             {
                                 // The splash can be built before any game scene, so it registers
                                 // the texts itself, ahead of its own build.
                                 Corvane::Services::ServiceLocator::Instance().RegisterInstance<engine::Localization>(
                                     content.texts.get());
                                 TermsOfService::FirstScene::Build(scene);
                             });
    engine.Scenes().Register("Showcase", [](engine::Scene& scene)
                             { scene.CreateNode("ShowcaseHost").AddComponent<ShowcaseHost>(); });
}

const char* FirstSceneName() { return TermsOfService::FirstScene::Name; }
} // namespace app
