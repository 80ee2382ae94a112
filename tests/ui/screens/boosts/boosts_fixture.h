// The boosts screen in the screen tests' small world: six boost kinds read from a tiny data file, the real boost
// system and scheduler, a scripted rewarded video and the offline system replaying in slices on the driver's
// frames, as the time boost needs.
#pragma once

#include "engine/assets/asset_database.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "framework/scheduling/scheduler.h"
#include "game/boosts/boost_assets.h"
#include "game/boosts/boost_system.h"
#include "game/boosts/i_boost_screens.h"
#include "game/core/main_thread.h"
#include "game/data/boosts/boost_data.h"
#include "game/offline/offline_system.h"
#include "game/offline/replay_executor.h"
#include "game/state/boost_state.h"
#include "game/state/ticks.h"
#include "ui/screens/boosts/boost_item_display.h"
#include "ui/screens/boosts/boosts_menu.h"
#include "ui/screens/deposit/deposit_menu_prefab.h"
#include "ui/screens/deposit/screen_fixture.h"

#include <memory>
#include <string>

namespace BoostTests
{
using Corvane::UI::Menus::BoostsMenu;
using Dravik::State::BoostState;
using Dravik::UI::BoostItemDisplay;

class ScriptedAds : public Dravik::Data::Boosts::IRewardedAds
{
public:
    bool IsRewardedAdReady() const override { return ready; }
    void ShowRewardedVideo() override { ++shown; }
    bool ready = false;
    int shown = 0;
};

class BoostsFixture : public ScreenTests::ScreenFixture
{
protected:
    static constexpr const char* Root = OREBIT_SOURCE_DIR "/tests/ui/screens/boosts/data";

    BoostsFixture() : ScreenFixture(Root)
    {
        Dravik::UI::Menus::DepositMenuPrefab::Register(prefabs_);
        boostData_.SetRoot(Root);
        Dravik::Data::Boosts::BoostAssets::RegisterTypes(boostData_.Factory());
        Dravik::Data::Boosts::BoostAssets::AddFamilies(boostData_);
        boostData_.Load();
        game_.config.SetBoosts(boostData_.All<Dravik::Data::Boosts::BoostData>());
        game_.serializer.Register<Dravik::Data::Boosts::BoostData>("BID", game_.config.Boosts());
        Registry().RegisterInstance<Corvane::Scheduling::IScheduler>(
            static_cast<Corvane::Scheduling::IScheduler*>(&scheduler_));
        Registry().RegisterInstance<engine::IClock>(static_cast<engine::IClock*>(&driver_.Clock()));
        Registry().RegisterInstance<Dravik::Data::Boosts::IRewardedAds>(
            static_cast<Dravik::Data::Boosts::IRewardedAds*>(&ads_));
        Registry().RegisterInstance<ReplayExecutor>(&executor_);
    }

    ~BoostsFixture() override
    {
        if (offline_ != nullptr)
        {
            offline_->Dispose();
        }
        // The system unsubscribes from the hubs, which go before the registry that owns it.
        Registry().Remove<Dravik::Core::BoostSystem>();
    }

    // Boots the screens, then starts the systems the way the session does (the screen waits for the boost system)
    // and opens the boosts screen as the bottom bar does.
    void Open()
    {
        Start();
        offline_ = std::make_unique<OfflineSystem>();
        offline_->Initialize(Registry());
        Registry().RegisterInstance<OfflineSystem>(offline_.get());
        Registry().Register<Dravik::Core::BoostSystem>();
        service_->ToggleMenu<BoostsMenu>();
        driver_.Advance(1.0);
        TakeSounds();
    }

    BoostsMenu& Menu() { return manager_->GetMenu<BoostsMenu>(); }
    BoostState& Boost(const std::string& name)
    {
        for (auto& boost : *state_.Boosts)
        {
            if (boost->Type->AssetName() == name)
            {
                return *boost;
            }
        }
        throw std::runtime_error("no boost " + name);
    }
    BoostItemDisplay& Row(const std::string& name)
    {
        for (BoostItemDisplay* row : Menu().Rows())
        {
            if (row->Boost()->Type->AssetName() == name)
            {
                return *row;
            }
        }
        throw std::runtime_error("no row for " + name);
    }
    std::string RowText(const std::string& name, const std::string& path) { return TextOf(Row(name).GetNode(), path); }
    engine::Button& RowButton(const std::string& name, const std::string& path = "_boostBtn")
    {
        return *Row(name).GetNode().Find(path)->GetComponent<engine::Button>();
    }
    // One scheduler step of `seconds` of game time, as the scene root gives it.
    void Tick(double seconds)
    {
        state_.DeltaTime = static_cast<std::int64_t>(seconds * Dravik::State::Ticks::PerSecond);
        scheduler_.Update();
        // A routine scheduled between steps runs its first part at once, with the delta found then: a frame's.
        state_.DeltaTime = 0;
    }

    engine::AssetDatabase boostData_;
    Corvane::Scheduling::Scheduler scheduler_{100};
    ScriptedAds ads_;
    Dravik::Core::MainThread mainThread_;
    ReplayExecutor executor_{driver_.GetEngine(), &mainThread_, 1000};
    std::unique_ptr<OfflineSystem> offline_;
};
} // namespace BoostTests
