// The rewarded-video service as a crate uses it; outcomes come back through RewardedAdEvents.
#pragma once

class IRewardedAds
{
public:
    virtual ~IRewardedAds() = default;
    virtual bool IsRewardedAdReady() = 0;
    virtual void ShowRewardedVideo() = 0;
};
