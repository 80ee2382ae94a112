// The HUD's world plus the rewarded-ad manager over a scripted video service, seven daily-reward days (relics
// 10 x day, doubled by an ad) and a manual clock that starts on a fixed afternoon.
#pragma once

#include "engine/device/scripted_rewarded_video.h"
#include "framework/format/date_time_parser.h"
#include "game/ads/rewarded_ad_manager.h"
#include "game/data/daily_rewards/daily_reward_data.h"
#include "game/data/daily_rewards/rewards/hard_currency.h"
#include "hud_fixture.h"

#include <chrono>

namespace PopupTests
{
using namespace std::chrono_literals;
using Script = engine::ScriptedRewardedVideo::ShowScript;

class PopupFixture : public HudTests::HudFixture
{
protected:
    PopupFixture()
    {
        driver_.Clock().SetUtcNow(std::chrono::sys_days{std::chrono::year{2026} / 3 / 10} + 14h);
        driver_.Clock().SetLocalOffset(0s);
        for (int day = 1; day <= 7; ++day)
        {
            auto data = std::make_unique<Dravik::Data::DailyRewards::DailyRewardData>();
            data->Set(day, std::make_unique<Dravik::Data::DailyRewards::Rewards::HardCurrency>(10 * day, 2));
            days_.push_back(std::move(data));
        }
        std::vector<Dravik::Data::DailyRewards::DailyRewardData*> list;
        for (auto& d : days_)
        {
            list.push_back(d.get());
        }
        game_.config.SetDailyRewards(list);
        driver_.GetEngine().Set<engine::RewardedVideo>(&video_);
        state_.ShowIntroduction = false;
    }
    ~PopupFixture() override
    {
        driver_.GetScene().Clear();
        driver_.GetEngine().Set<engine::RewardedVideo>(nullptr);
    }

    // The HUD with the introduction done, and the ad manager with one ad loaded.
    void StartPopups()
    {
        SetTutorials(true, true);
        StartHud();
        ads_ = &driver_.GetScene().CreateNode("RewardedAdManager").AddComponent<Dravik::Advertisements::RewardedAdManager>();
        driver_.Step(4);
        ASSERT_TRUE(ads_->IsRewardedAdReady());
    }
    // The last paid ad was this long ago.
    void LastAdAgo(std::chrono::seconds ago)
    {
        state_.RewardedAd.lastAdSeen = Dravik::Utils::DateTimeParser::GetDateTimeString(
            std::chrono::time_point_cast<Dravik::Utils::DateTime::duration>(driver_.Clock().UtcNow() - ago));
    }
    // Every stored claim time is reckoned from the device clock; this moves it on and lets the HUD poll.
    void PassTime(std::chrono::seconds amount)
    {
        driver_.Clock().Advance(amount);
        driver_.Advance(1.0);
    }

    engine::ScriptedRewardedVideo video_{driver_.GetEngine()};
    Dravik::Advertisements::RewardedAdManager* ads_ = nullptr;
    std::vector<std::unique_ptr<Dravik::Data::DailyRewards::DailyRewardData>> days_;
};
} // namespace PopupTests
