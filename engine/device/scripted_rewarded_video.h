// A rewarded-video service for tests: records every request and answers it, on a later frame, with the outcome
// scripted for it (by default: initialized, loaded, watched to the end). A show can be held open until the test
// ends it, like a player still watching.
#pragma once

#include "engine/device/rewarded_video_queue.h"

#include <deque>
#include <optional>
#include <string>

namespace engine
{
class ScriptedRewardedVideo : public RewardedVideoQueue
{
public:
    enum class ShowScript
    {
        Complete,
        Skip,
        Unknown,
        Fail,
        Hold, // no answer until FinishHeldShow
    };

    using RewardedVideoQueue::RewardedVideoQueue;

    void Initialize(const std::string& gameId, bool testMode, IRewardedVideoInitializationListener& listener) override;
    void Load(const std::string& placementId, IRewardedVideoLoadListener& listener) override;
    void Show(const std::string& placementId, IRewardedVideoShowListener& listener) override;
    void Forget(const void* listener) override;

    // Outcomes for the next requests, in order; when a queue is empty the default applies.
    void ScriptInitialize(bool succeeds) { _initialize.push_back(succeeds); }
    void ScriptLoad(bool succeeds) { _load.push_back(succeeds); }
    void ScriptShow(ShowScript script) { _show.push_back(script); }
    void SetDefaultLoad(bool succeeds) { _defaultLoad = succeeds; }
    void SetDefaultShow(ShowScript script) { _defaultShow = script; }
    // Answers the held show; false when none is held.
    bool FinishHeldShow(AdShowCompletionState state);
    bool IsShowHeld() const { return _held != nullptr; }

    int InitializeCalls() const { return _initializeCalls; }
    int LoadCalls() const { return _loadCalls; }
    int ShowCalls() const { return _showCalls; }
    bool LastTestMode() const { return _lastTestMode; }
    const std::string& LastGameId() const { return _lastGameId; }
    const std::string& LastPlacement() const { return _lastPlacement; }
    // Loaded and not yet shown.
    bool HasLoadedAd() const { return _loaded; }

private:
    std::deque<bool> _initialize;
    std::deque<bool> _load;
    std::deque<ShowScript> _show;
    bool _defaultLoad = true;
    ShowScript _defaultShow = ShowScript::Complete;
    IRewardedVideoShowListener* _held = nullptr;
    std::string _heldPlacement;
    int _initializeCalls = 0;
    int _loadCalls = 0;
    int _showCalls = 0;
    bool _lastTestMode = false;
    bool _loaded = false;
    std::string _lastGameId;
    std::string _lastPlacement;
};
} // namespace engine
