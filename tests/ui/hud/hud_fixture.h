// The shell's small world plus what the HUD reads: the two introduction tutorials, a mission list (every mission
// asks to hold some cash, so a test sets progress through the wallet), the mission system, and the sound player on
// the null audio device with one silent clip per interface sound, named after its value.
#pragma once

#include "engine/audio/audio_system.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_system.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/missions/mission_definition.h"
#include "game/missions/mission_system.h"
#include "game/missions/objectives/amount_objectives.h"
#include "game/missions/rewards/currency_rewards.h"
#include "game/state/tutorial_state.h"
#include "shell_fixture.h"
#include "ui/fixtures/silent_ui_sounds.h"
#include "ui/hud/shared_menu.h"

#include <algorithm>
#include <string>

namespace HudTests
{
namespace Missions = Dravik::Data::Missions;

class HudFixture : public ShellTests::ShellFixture, public UiSoundTests::SilentUiSounds
{
protected:
    // Mission i asks to hold 100 x (i + 1) cash; every third pays relics, the others cash.
    static constexpr int MissionCount = 120;

    HudFixture()
    {
        for (int i = 0; i < MissionCount; ++i)
        {
            auto objective = std::make_unique<Missions::Objectives::HaveSoftCurrencyData>();
            objective->Set(100.0f * static_cast<float>(i + 1));
            std::unique_ptr<Missions::Rewards::IReward> reward;
            if (i % 3 == 2)
            {
                reward = std::make_unique<Missions::Rewards::HardCurrency>(5.0f);
            }
            else
            {
                reward = std::make_unique<Missions::Rewards::SoftCurrency>(10.0f * static_cast<float>(i + 1));
            }
            definitions_.push_back(
                std::make_unique<Missions::MissionDefinition>("mission", std::move(objective), std::move(reward)));
        }
        std::vector<Missions::MissionData*> list;
        for (const auto& d : definitions_)
        {
            list.push_back(d.get());
        }
        game_.config.SetMissions(list);
        game_.serializer.Register<Missions::MissionData>("MID", game_.config.Missions());

        InstallSilentUiSounds(driver_.GetEngine());
    }

    // Both introduction tutorials, complete or not.
    void SetTutorials(bool first, bool second)
    {
        state_.Tutorials.emplace();
        for (bool complete : {first, second})
        {
            auto tutorial = std::make_unique<Dravik::State::TutorialState>();
            tutorial->IsComplete = complete;
            state_.Tutorials->push_back(std::move(tutorial));
        }
    }

    // Boots the shell with the sound player and the mission system; the HUD is loaded and wired on return.
    void StartHud()
    {
        Start();
        engine::Node& sound = driver_.GetScene().CreateNode("Sound");
        SoundSystem::SoundSystemBankManager::Setup soundSetup;
        soundSetup.unusedAudioParent = &sound.AddChild("Pool");
        soundSetup.listSoundType = {&uiSounds_};
        soundSetup.settings = soundSettings_;
        sound.AddComponent<SoundSystem::SoundSystemBankManager>(std::move(soundSetup));
        if (withMissions_)
        {
            Dravik::Core::MissionSystem::Register(Registry());
            missions_ = Registry().Resolve<Dravik::Core::MissionSystem>();
        }
        ASSERT_TRUE(service_->IsReady());
        hud_ = &Menu<Dravik::UI::Menus::SharedMenu>();
        driver_.Step();
        audio_->ClearPlays();
    }

    static long Count(const std::vector<std::string>& sounds, const char* name)
    {
        return std::count(sounds.begin(), sounds.end(), std::string(name));
    }

    const Dravik::UI::Menus::SharedMenu::Parts& Parts() const { return hud_->GetParts(); }
    std::string RelicText() const { return Parts().hardCurrency->Text(); }

    // Presses through the event system; fails when something covers the node.
    void Press(const engine::Node& node)
    {
        engine::UiSystem::For(driver_.GetEngine()).UpdateLayout();
        const glm::vec2 at = engine::testing::ScreenPoint(node);
        engine::Node* hit = engine::testing::HitAt(driver_, at);
        ASSERT_NE(hit, nullptr) << node.Path() << " was not hit";
        ASSERT_TRUE(hit == &node || hit->IsChildOf(node)) << "the press on " << node.Path() << " hit " << hit->Path();
        engine::testing::Tap(driver_, at);
    }

    std::vector<std::unique_ptr<Missions::MissionDefinition>> definitions_;
    Dravik::Core::MissionSystem* missions_ = nullptr;
    Dravik::UI::Menus::SharedMenu* hud_ = nullptr;
    bool withMissions_ = true;
    const SoundSystem::ISoundSettings* soundSettings_ = nullptr; // set before StartHud to mute by it
};
} // namespace HudTests
