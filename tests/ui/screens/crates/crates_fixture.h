// The crates screen in the screen fixture's small world: three crates over the tiny configuration, a player who
// owns an ore, the tiny astronauts and boosts, a scripted rewarded-video service, the driver's clock and a seeded
// uniform random source.
#pragma once

#include "engine/core/random.h"
#include "engine/device/remote_config.h"
#include "game/config/remote_defaults.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/events/game_events.h"
#include "game/crates/crate.h"
#include "game/crates/i_rewarded_ads.h"
#include "game/data/crates/crate_data.h"
#include "game/state/astronaut_state.h"
#include "game/state/boost_state.h"
#include "game/state/resource_ore_state.h"
#include "ui/screens/crates/crate_ad_popup.h"
#include "ui/screens/crates/crate_open_popup.h"
#include "ui/screens/crates/crate_view.h"
#include "ui/screens/crates/crates_menu.h"
#include "ui/screens/deposit/screen_fixture.h"
#include "ui/shell/tint_menu.h"

#include <memory>

namespace CrateTests
{
// Answers readiness as told; a set outcome is raised at once, as the service does with the no-ads flag.
class ScriptedAds : public IRewardedAds
{
public:
    // Pending raises nothing, which lets a test raise the outcome itself at a later moment.
    enum class Outcome
    {
        Pending,
        Finished,
        Skipped,
        Failed,
    };
    bool IsRewardedAdReady() override { return ready; }
    // The outcome is raised inside this call, so a caller has to subscribe before it asks for the
    // video; handlers added afterwards would miss it.
    void ShowRewardedVideo() override
    {
        // Counted before the check for events, so a request is recorded even when there is nowhere
        // to raise an outcome.
        ++shown;
        if (events == nullptr)
        {
            return;
        }
        switch (outcome)
        {
        case Outcome::Finished:
            events->RewardedAd.OnAdFinished();
            break;
        case Outcome::Skipped:
            events->RewardedAd.OnAdSkipped();
            break;
        case Outcome::Failed:
            events->RewardedAd.OnAdFinishFailed();
            break;
        default:
            break;
        }
    }
    // Adds up the subscribers of all three outcomes: 3 while a caller listens once to each, 0 once
    // it has let go of them all. The events pointer must be set before this is called.
    std::size_t Handlers() const
    {
        return events->RewardedAd.AdFinished.HandlerCount() + events->RewardedAd.AdSkipped.HandlerCount() +
               events->RewardedAd.AdFinishFailed.HandlerCount();
    }
    bool ready = true;
    Outcome outcome = Outcome::Pending;
    int shown = 0;
    // Not owned; the fixture points it at its own events while it is being constructed.
    Dravik::Events::GameEvents* events = nullptr;
};

// The constructor puts data, services and player state in place before the screen starts, so a
// test can still adjust state_ or ads_ before it calls OpenScreen() or Start().
class CratesFixture : public ScreenTests::ScreenFixture
{
protected:
    using CratesMenu = Dravik::UI::Menus::CratesMenu;
    using CrateOpenPopup = Dravik::UI::Popups::CrateOpenPopup;
    using CrateAdPopup = Dravik::UI::Popups::CrateAdPopup;
    using RarityType = Dravik::Data::Crates::RarityType;

    CratesFixture() : ScreenFixture(OREBIT_SOURCE_DIR "/tests/ui/screens/crates/data")
    {
        const RarityType rarities[] = {RarityType::Common, RarityType::Epic, RarityType::Legendary};
        const int costs[] = {3, 6, 15};
        // Index 0 is common at 3 relics, 1 is epic at 6 and 2 is legendary at 15. The contents are
        // the same for all three, so only rarity and price tell them apart.
        for (int i = 0; i < 3; ++i)
        {
            auto& crate = crates_[static_cast<std::size_t>(i)];
            crate.SetRarity(rarities[i]);
            crate.SetCost(costs[i]);
            crate.SetRelics(100);
            crate.SetOres({800, 1000});
            crate.SetSciencePoints({4, 16, 18, 25});
            crate.SetCash({3.0f, 5.0f, 7.0f, 10.0f});
            crate.SetBoosts({{engine::AssetRef<Dravik::Data::Boosts::BoostData>("minute", &game_.minute), 2}});
            crate.SetAstronauts({{Dravik::Data::Astronauts::RarityType::Common, 2.0f}});
        }
        game_.config.SetCrates({&crates_[0], &crates_[1], &crates_[2]});
        // Crates built in code have no asset name: their remote card counts are the bare suffixes.
        engine::RemoteConfigMap remote = Dravik::Data::RemoteDefaults::Build();
        // Walks a second, freshly built map because the loop adds entries to the first. A key that
        // starts with CommonCrate is entered again under whatever follows that prefix, with the
        // same value.
        for (const auto& [key, value] : Dravik::Data::RemoteDefaults::Build())
        {
            if (key.rfind("CommonCrate", 0) == 0)
            {
                remote[key.substr(std::string("CommonCrate").size())] = value;
            }
        }
        Registry().Resolve<engine::RemoteConfig>()->SetDefaults(remote);
        ads_.events = &events_;
        Registry().RegisterInstance<IRewardedAds>(static_cast<IRewardedAds*>(&ads_));
        // With the driver's clock registered, Advance() also moves the time that the crates'
        // waiting intervals are measured by.
        Registry().RegisterInstance<engine::IClock>(static_cast<engine::IClock*>(&driver_.Clock()));
        Registry().RegisterInstance<engine::Random>(&uniform_, "uniform");
        // The player starts with 10 iron, so a card paying 900 ends at 910.
        state_.Resources.Ores.push_back(std::make_unique<Dravik::State::ResourceOreState>(&game_.iron));
        state_.Resources.Ores.back()->SetAmount(10.0);
        // The states follow the order of game_.Astronauts(), which lets tests pick an astronaut by
        // index.
        for (auto* astronaut : game_.Astronauts())
        {
            state_.Astronauts.push_back(std::make_unique<Dravik::State::AstronautState>(astronaut));
        }
        // The boost list does not exist until it is emplaced, so this must come before the push
        // below.
        state_.Boosts.emplace();
        state_.Boosts->push_back(std::make_unique<Dravik::State::BoostState>(&game_.minute));
        // Cash rewards are a percentage of this value: a card worth 5 pays 500.
        state_.SetPlanetValueLarge(10000.0);
        state_.Rank = 2;
    }

    CratesMenu& Menu() { return manager_->GetMenu<CratesMenu>(); }
    CrateOpenPopup& Popup() { return manager_->GetMenu<CrateOpenPopup>(); }
    CrateAdPopup& AdPopup() { return manager_->GetMenu<CrateAdPopup>(); }
    Dravik::UI::Menus::TintMenu& Tint() { return manager_->GetMenu<Dravik::UI::Menus::TintMenu>(); }
    // Uses the same order as crates_, 0 to 2, and does not check the index.
    Dravik::UI::MenuElements::CrateView& CrateAt(int index)
    {
        return *Menu().GetParts().crates[static_cast<std::size_t>(index)];
    }
    engine::Node& Button(engine::Button* button) { return button->GetNode(); }

    void OpenScreen()
    {
        Start();
        service_->ToggleMenu<CratesMenu>();
        driver_.Advance(1.0);
        // Drops the sounds of opening, so that a test counts only those it causes itself.
        TakeSounds();
    }

    // Steps until the claim button is shown (or `seconds` pass); answers the seconds that took.
    double RunReveal(double seconds = 15.0)
    {
        // Stays at zero if the claim button is already shown. Running out of time also ends the
        // loop normally, so callers check IsClaimShown() and do not rely on the returned seconds.
        double elapsed = 0.0;
        while (!Popup().IsClaimShown() && elapsed < seconds)
        {
            driver_.Step();
            elapsed += driver_.FrameDelta();
        }
        return elapsed;
    }

    // The configuration is given the addresses of these elements, so they live in the fixture and
    // not in its constructor.
    std::array<Dravik::Data::Crates::CrateData, 3> crates_;
    ScriptedAds ads_;
    // The fixed seed makes every run draw the same sequence.
    engine::Random uniform_{11};
};
} // namespace CrateTests
