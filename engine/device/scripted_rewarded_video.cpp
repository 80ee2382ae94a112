/*
 * Answers ad requests with scripted outcomes. Each request counts itself, settles its outcome at
 * once from a queue or a default, and posts a callback that the base class runs on a later frame.
 * The loaded flag links Load to Show, and a held show waits outside the posted callbacks until
 * FinishHeldShow or Forget releases it.
 */
#include "engine/device/scripted_rewarded_video.h"

namespace engine
{
namespace
{
// Takes one scripted outcome, or the fallback once the script has run out: a queue of {false} with
// fallback true gives false, then true.
template <class T> T Next(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
    {
        return fallback;
    }
    T next = queue.front();
    queue.pop_front();
    return next;
}
} // namespace

void ScriptedRewardedVideo::Initialize(const std::string& gameId, bool testMode,
                                       IRewardedVideoInitializationListener& listener)
{
    ++_initializeCalls;
    _lastGameId = gameId;
    _lastTestMode = testMode;
    const bool succeeds = Next(_initialize, true);
    Post(Identity(listener),
         [&listener, succeeds]
         {
             if (succeeds)
             {
                 listener.OnInitializationComplete();
             }
             else
             {
                 listener.OnInitializationFailed(AdError::Internal, "scripted initialization failure");
             }
         });
}

void ScriptedRewardedVideo::Load(const std::string& placementId, IRewardedVideoLoadListener& listener)
{
    ++_loadCalls;
    _lastPlacement = placementId;
    const bool succeeds = Next(_load, _defaultLoad);
    Post(Identity(listener),
         [this, &listener, placementId, succeeds]
         {
             // Changes on delivery, not on request: a Show made before this callback runs does not
             // yet see the new ad, and forgetting the listener leaves the flag as it was.
             _loaded = succeeds;
             if (succeeds)
             {
                 listener.OnAdLoaded(placementId);
             }
             else
             {
                 listener.OnAdFailedToLoad(placementId, AdError::Internal, "scripted load failure");
             }
         });
}

void ScriptedRewardedVideo::Show(const std::string& placementId, IRewardedVideoShowListener& listener)
{
    ++_showCalls;
    _lastPlacement = placementId;
    const bool hadAd = _loaded;
    _loaded = false;
    // A show uses up the ad even when it is scripted to fail. Without an ad the script queue is
    // left alone, so its next entry waits for a show that has one.
    const ShowScript script = hadAd ? Next(_show, _defaultShow) : ShowScript::Fail;
    if (script == ShowScript::Hold)
    {
        _held = &listener;
        _heldPlacement = placementId;
        Post(Identity(listener), [&listener, placementId] { listener.OnAdShowStart(placementId); });
        return;
    }
    Post(Identity(listener),
         [&listener, placementId, script, hadAd]
         {
             switch (script)
             {
             case ShowScript::Fail:
                 listener.OnAdShowFailure(placementId, hadAd ? AdError::Internal : AdError::NotLoaded,
                                          "scripted show failure");
                 return;
             case ShowScript::Skip:
                 listener.OnAdShowStart(placementId);
                 listener.OnAdShowComplete(placementId, AdShowCompletionState::SKIPPED);
                 return;
             case ShowScript::Unknown:
                 listener.OnAdShowStart(placementId);
                 listener.OnAdShowComplete(placementId, AdShowCompletionState::UNKNOWN);
                 return;
             case ShowScript::Complete:
             case ShowScript::Hold:
                 listener.OnAdShowStart(placementId);
                 listener.OnAdShowComplete(placementId, AdShowCompletionState::COMPLETED);
                 return;
             }
         });
}

void ScriptedRewardedVideo::Forget(const void* listener)
{
    RewardedVideoQueue::Forget(listener);
    // A held show has no completion posted yet, so the base class cannot drop it. Identity reads
    // the held object, so Forget must come while that listener still exists.
    if (_held != nullptr && Identity(*_held) == listener)
    {
        _held = nullptr;
    }
}

bool ScriptedRewardedVideo::FinishHeldShow(AdShowCompletionState state)
{
    if (_held == nullptr)
    {
        return false;
    }
    IRewardedVideoShowListener* listener = _held;
    // Cleared before posting, so a second call returns false. If the start callback is still
    // queued, the completion lands behind it and the order holds.
    _held = nullptr;
    Post(Identity(*listener), [listener, placement = _heldPlacement, state] { listener->OnAdShowComplete(placement, state); });
    return true;
}
} // namespace engine
