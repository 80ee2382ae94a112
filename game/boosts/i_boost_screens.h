// What boosts ask of the screens, the ad service and analytics; implemented by the layers above, faked by tests.
#pragma once

#include "framework/sound/ui_sound_type.h"

#include <string>

namespace Dravik::State
{
class BoostState;
} // namespace Dravik::State

namespace Dravik::Data::Boosts
{
class IBoostScreens
{
public:
    virtual ~IBoostScreens() = default;
    virtual void PlaySound(UISoundType sound) = 0;
    // Remembers the boost, closes the boosts screen and shows the deposit choice; the choice sets
    // GameState.SelectedDeposit and raises MenuEvents.BoostTriggered again.
    virtual void ShowDepositSelectPopup(State::BoostState& boost) = 0;
    virtual void ShowTimeBoostPopup() = 0;
    virtual void HideTimeBoostPopup() = 0;
};

// The rewarded video service; the outcome arrives on RewardedAdEvents.
class IRewardedAds
{
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsRewardedAdReady() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

class IBoostAnalytics
{
public:
    virtual ~IBoostAnalytics() = default;
    virtual void LogSpendHC(const std::string& item, float amount) = 0;
    virtual void LogMiningBoostBought() = 0;
    virtual void LogIdleTimeBoostBought() = 0;
    virtual void LogCashBoostBought() = 0;
    virtual void LogProductionBoostBought() = 0;
    virtual void LogDepositBoostBought() = 0;
    virtual void LogTimeBoostBought() = 0;
    virtual void LogAdFinished(const char* type) = 0;
    virtual void LogIdleTimeAdFinished() = 0;
};
} // namespace Dravik::Data::Boosts
