// A rewarded video service: initialize once, load one placement, show it. Every outcome comes back through the
// listener given with the request, on the main thread and on a later frame, never inside the request itself.
#pragma once

#include <string>

namespace engine
{
// How a show ended.
enum class AdShowCompletionState
{
    SKIPPED = 0,
    COMPLETED = 1,
    UNKNOWN = 2,
};

enum class AdError
{
    Disabled,    // the player or a test turned the service off
    NotLoaded,   // show without a loaded ad
    Internal,
};

class IRewardedVideoInitializationListener
{
public:
    virtual ~IRewardedVideoInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdError error, const std::string& message) = 0;
};

class IRewardedVideoLoadListener
{
public:
    virtual ~IRewardedVideoLoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdFailedToLoad(const std::string& placementId, AdError error, const std::string& message) = 0;
};

class IRewardedVideoShowListener
{
public:
    virtual ~IRewardedVideoShowListener() = default;
    virtual void OnAdShowFailure(const std::string& placementId, AdError error, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placementId) = 0;
    virtual void OnAdShowClick(const std::string& placementId) = 0;
    virtual void OnAdShowComplete(const std::string& placementId, AdShowCompletionState state) = 0;
};

class RewardedVideo
{
public:
    virtual ~RewardedVideo() = default;

    virtual void Initialize(const std::string& gameId, bool testMode,
                            IRewardedVideoInitializationListener& listener) = 0;
    virtual void Load(const std::string& placementId, IRewardedVideoLoadListener& listener) = 0;
    virtual void Show(const std::string& placementId, IRewardedVideoShowListener& listener) = 0;
    // Drops every callback still owed to the object at `listener` (its whole object's address,
    // dynamic_cast<const void*>(this)); an object that goes away calls this first.
    virtual void Forget(const void* listener) = 0;
};
} // namespace engine
