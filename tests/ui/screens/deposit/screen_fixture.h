// The small world a screen test needs: the tiny configuration, the hubs, a state with deposits, a canvas with an
// event system and the game's menu service, which loads the screens' builders with the HUD and the shell's menus
// (the settings under `settingsRoot` name them) and opens and closes the main screens.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/assets/prefab_registry.h"
#include "engine/audio/audio_system.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/testing/driver.h"
#include "engine/text/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/menus/menu_assets.h"
#include "framework/menus/menu_manager.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/state/deposit_state.h"
#include "game/state/game_state.h"
#include "game/state/tiny_game.h"
#include "ui/fixtures/silent_ui_sounds.h"
#include "ui/hud/shared_menu_prefab.h"
#include "ui/screens/deposit/menu_world.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ScreenTests
{
class ScreenFixture : public ::testing::Test, public UiSoundTests::SilentUiSounds
{
protected:
    // `settingsRoot` holds ui/ui_settings.json naming the prefabs to load.
    explicit ScreenFixture(const std::string& settingsRoot)
    {
        game_.config.SetUseRemoteConfigValues(true);
        game_.config.ApplyRemoteConfigValues();
        Registry().RegisterInstance<Dravik::Events::GameEvents>(&events_);
        state_.Ship = &game_.first;
        Registry().RegisterInstance<Dravik::State::GameState>(&state_);
        assets_.SetRoot(settingsRoot);
        Halbrook::UI::MenuAssets::Register(assets_);
        assets_.Load();
        Dravik::UI::Menus::RegisterShellMenus(prefabs_);
        // The game's own tables: a label bound to an entry they lack shows its key, which the tests would see.
        driver_.GetEngine().Set<engine::Localization>(&texts_);
        // Every interface sound is a short silent clip named after its value, so a test reads what was played.
        InstallSilentUiSounds(driver_.GetEngine());
    }

    ~ScreenFixture() override
    {
        driver_.GetScene().Clear();
        driver_.GetEngine().Set<engine::Localization>(nullptr);
    }

    static Corvane::Services::ServiceLocator& Registry() { return tiny::TinyGame::Registry(); }

    Dravik::State::DepositState& AddDeposit(Dravik::Data::DepositData& type, bool active, glm::vec3 at = {})
    {
        auto deposit = std::make_unique<Dravik::State::DepositState>(&type, 0, state_, at);
        deposit->Initialize();
        deposit->Position = at;
        deposit->Purchased = active;
        deposit->Active = active;
        state_.Deposits.push_back(std::move(deposit));
        return *state_.Deposits.back();
    }

    // Boots the scene and starts the menu service, which loads the groups; builders must be registered before.
    void Start()
    {
        engine::Scene& scene = driver_.Boot([](engine::Scene&) {});
        engine::Node& sound = scene.CreateNode("Sound");
        SoundSystem::SoundSystemBankManager::Setup soundSetup;
        soundSetup.unusedAudioParent = &sound.AddChild("Pool");
        soundSetup.listSoundType = {&uiSounds_};
        sound.AddComponent<SoundSystem::SoundSystemBankManager>(std::move(soundSetup));
        engine::Node& canvasNode = scene.CreateNode("Canvas");
        canvas_ = &canvasNode.AddComponent<engine::Canvas>();
        canvas_->SetScreenSizeOverride(glm::vec2(1080.0f, 1920.0f));
        events_ui_ = &engine::testing::EnsureUi(driver_);
        service_ = &world_.Build(driver_, *canvas_, *events_ui_, assets_, prefabs_, cameraAt_);
        manager_ = service_;
        ASSERT_TRUE(service_->IsReady()) << "the menu service did not start";
        driver_.Step();
    }

    // Taps the node (through the event system) and fails the test when something else would take the finger.
    // The check comes first: the tap may destroy what it hit.
    void TapOn(engine::Node& node)
    {
        engine::testing::EnsureUi(driver_);
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        const glm::vec2 at = engine::testing::ScreenPoint(node);
        engine::Node* hit = engine::testing::HitAt(driver_, at);
        ASSERT_NE(hit, nullptr) << node.Path() << " was not hit";
        ASSERT_TRUE(hit->IsChildOf(node)) << "the tap on " << node.Path() << " hit " << hit->Path();
        engine::testing::Tap(driver_, at);
    }

    std::string TextOf(const engine::Node& root, const std::string& path)
    {
        const engine::Node* node = root.Find(path);
        if (node == nullptr)
        {
            ADD_FAILURE() << "no node " << path << " under " << root.Path();
            return {};
        }
        return engine::testing::Text(*node);
    }

    tiny::TinyGame game_{true};
    Dravik::Events::GameEvents events_;
    Dravik::State::GameState state_;
    engine::testing::Driver driver_;
    engine::Localization texts_{OREBIT_SOURCE_DIR "/data/locales"};
    engine::AssetDatabase assets_;
    engine::PrefabRegistry prefabs_;
    engine::Canvas* canvas_ = nullptr;
    engine::EventSystem* events_ui_ = nullptr;
    glm::vec3 cameraAt_{0.0f, 40.0f, 0.0f};
    MenuWorld world_;
    Dravik::UI::MenuService* service_ = nullptr;
    Halbrook::UI::MenuManager* manager_ = nullptr;
};
} // namespace ScreenTests
