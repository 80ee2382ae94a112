// The rewarded-video service on a desktop, where there is no ad network: a show draws a full-screen overlay over
// the current scene with "Rewarded video", a countdown and a close button. Watching to the end is COMPLETED,
// closing early SKIPPED. Stored settings tune it: "rewarded_video_seconds" (default 5) and
// "rewarded_video_failure" ("initialize", "load" or "show" makes that step fail; "none" or absent: no failure).
#pragma once

#include "engine/core/handle.h"
#include "engine/device/rewarded_video_queue.h"

#include <string>

namespace engine
{
class Node;
class RewardedVideoOverlay;

class DesktopRewardedVideo : public RewardedVideoQueue
{
public:
    static constexpr float DefaultSeconds = 5.0f;
    static constexpr const char* SecondsKey = "rewarded_video_seconds";
    static constexpr const char* FailureKey = "rewarded_video_failure";

    using RewardedVideoQueue::RewardedVideoQueue;
    ~DesktopRewardedVideo() override;

    void Initialize(const std::string& gameId, bool testMode, IRewardedVideoInitializationListener& listener) override;
    void Load(const std::string& placementId, IRewardedVideoLoadListener& listener) override;
    void Show(const std::string& placementId, IRewardedVideoShowListener& listener) override;
    void Forget(const void* listener) override;

    // The overlay's root while a video shows, else nullptr.
    Node* Overlay() const;
    bool IsTestMode() const { return _testMode; }

private:
    friend class RewardedVideoOverlay;
    // Called once by the overlay when the countdown ends, the player closes it, or it is destroyed unanswered.
    void Finish(AdShowCompletionState state);
    bool Fails(const char* step) const;
    float Seconds() const;

    bool _initialized = false;
    bool _testMode = false;
    bool _loaded = false;
    Handle<Node> _overlay;
    IRewardedVideoShowListener* _showing = nullptr;
    std::string _showingPlacement;
};
} // namespace engine
