// The program's own scene "Game" booted headless on the real data, for the feature screens' tests: the menu
// service, the HUD and every screen come up as in the program. Sounds go to a recording device; a test reads the
// interface sounds played by their names in the game's sound bank.
#pragma once

#include "app/game_scene_fixture.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/null/null_audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/memory_settings.h"
#include "engine/input/input.h"
#include "engine/render/null/null_renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/testing/driver.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/testing/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/ui_sound_type.h"
#include "game/config/game_config.h"
#include "game/core/settings_data.h"
#include "game/data/ingredient_quantity_data.h"
#include "game/research/research_node.h"
#include "game/research/research_tree.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"
#include "scenes.h"
#include "ui/shell/menu_service.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ScreenTests
{
class RealGame : public GameSceneTests::GameSceneFixture
{
protected:
    RealGame()
        : GameSceneFixture("real-game",
                           [this](engine::testing::Driver& booted)
                           {
                               auto device = std::make_unique<engine::NullAudioDevice>();
                               audio = device.get();
                               engine::AudioSystem::Install(
                                   booted.GetEngine(), std::make_unique<engine::AudioSystem>(
                                                           std::move(device), engine::AudioMixer::CreateDefault()));
                           })
    {
        std::ifstream bank(OREBIT_SOURCE_DIR "/data/sound/ui_sound.json");
        const nlohmann::json sounds = nlohmann::json::parse(bank);
        for (const auto& entry : sounds.value("uISoundList", nlohmann::json::array()))
        {
            clipOf[entry.value("uISoundType", "")] = entry.value("uISound", "");
        }
    }

    // A new game, up and ready for taps.
    void Boot()
    {
        ASSERT_NE(content, nullptr);
        driver.Boot("Game");
        driver.Step(10);
        driver.Advance(3.0); // the HUD slides in
        auto& services = Corvane::Services::ServiceLocator::Instance();
        service = services.Resolve<Dravik::UI::MenuService>();
        state = services.Resolve<Dravik::State::GameState>();
        events = services.Resolve<Dravik::Events::GameEvents>();
        config = services.Resolve<Dravik::Data::GameConfig>();
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(service->IsReady());
        ASSERT_NE(state, nullptr);
        ASSERT_NE(events, nullptr);
        ASSERT_NE(config, nullptr);
    }

    // The research node of the data with this title key.
    Dravik::Data::Research::ResearchData* Research(const std::string& name) const
    {
        for (Dravik::Data::Research::ResearchData* node : config->Research())
        {
            const auto* research = Dravik::Data::Research::ResearchNode::Of(node);
            if (research != nullptr && research->Name() == name)
            {
                return node;
            }
        }
        ADD_FAILURE() << "no research node " << name;
        return nullptr;
    }

    // Puts the node's costs in stock.
    void Afford(Dravik::Data::Research::ResearchData* node)
    {
        const auto* research = Dravik::Data::Research::ResearchNode::Of(node);
        ASSERT_NE(research, nullptr);
        for (const Dravik::Data::IngredientQuantityData& cost : research->Cost())
        {
            if (cost.Ingredient() != nullptr)
            {
                Dravik::State::IResourceItem* stock = cost.Ingredient()->GetResourceItem(true);
                stock->SetAmount(stock->Amount() + static_cast<double>(cost.Quantity()));
            }
        }
    }

    // Researches the node as the research screen would after a tap.
    void Unlock(const std::string& name)
    {
        Dravik::Data::Research::ResearchData* node = Research(name);
        Afford(node);
        ASSERT_TRUE(Dravik::Data::Research::ResearchTree::Unlock(*state, node)) << name;
    }

    // The first node of that name under `root` (the whole scene when none), inactive ones included.
    engine::Node* Named(std::string_view name, const engine::Node* root = nullptr)
    {
        if (root == nullptr)
        {
            for (engine::Node* top : driver.GetScene().Roots())
            {
                if (engine::Node* found = Named(name, top))
                {
                    return found;
                }
            }
            return nullptr;
        }
        if (root->Name() == name)
        {
            return const_cast<engine::Node*>(root);
        }
        for (engine::Node& child : root->Children())
        {
            if (engine::Node* found = Named(name, &child))
            {
                return found;
            }
        }
        return nullptr;
    }

    // Every node of that name under `root`, depth first.
    void AllNamed(std::string_view name, engine::Node& root, std::vector<engine::Node*>& found)
    {
        if (root.Name() == name)
        {
            found.push_back(&root);
        }
        for (engine::Node& child : root.Children())
        {
            AllNamed(name, child, found);
        }
    }

    // The button a player sees under that name: shown, with a button on it or below it.
    engine::Node* ShownButton(std::string_view name)
    {
        std::vector<engine::Node*> found;
        for (engine::Node* top : driver.GetScene().Roots())
        {
            AllNamed(name, *top, found);
        }
        for (engine::Node* node : found)
        {
            if (!node->IsActiveInHierarchy())
            {
                continue;
            }
            if (auto* button = node->GetComponentInChildren<engine::Button>())
            {
                return &button->GetNode();
            }
        }
        ADD_FAILURE() << "no shown button " << name;
        return nullptr;
    }

    // Taps the node's centre through the event system; fails when something else would take the finger. The
    // check comes first: the tap may destroy what it hit.
    void TapOn(const engine::Node& node)
    {
        engine::UiSystem::For(driver.GetEngine()).UpdateLayout();
        const glm::vec2 at = engine::testing::ScreenPoint(node);
        engine::Node* hit = engine::testing::HitAt(driver, at);
        ASSERT_NE(hit, nullptr) << node.Path() << " was not hit";
        ASSERT_TRUE(hit->IsChildOf(node)) << "the tap on " << node.Path() << " hit " << hit->Path();
        engine::testing::Tap(driver, at);
    }

    // The interface sounds played since the last call, by their UISoundType names.
    std::vector<std::string> TakeSounds()
    {
        std::vector<std::string> names;
        for (const auto& play : audio->Plays())
        {
            std::string name = play.clip;
            for (const auto& [type, clip] : clipOf)
            {
                if (clip == play.clip)
                {
                    name = type;
                }
            }
            names.push_back(name);
        }
        audio->ClearPlays();
        return names;
    }

    std::map<std::string, std::string> clipOf;
    Dravik::UI::MenuService* service = nullptr;
    Dravik::State::GameState* state = nullptr;
    Dravik::Events::GameEvents* events = nullptr;
    Dravik::Data::GameConfig* config = nullptr;
};
} // namespace ScreenTests
