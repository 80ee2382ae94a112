// Progress of an asynchronous scene load, awaitable from a frame routine (co_await *operation).
#pragma once

#include "engine/core/frame_wait.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
// Progress is 0 when requested and 0.9 at the end of that frame ("loaded"); while activation is held it
// stays there. Once allowed, the scene is swapped in at the end of a frame and progress becomes 1, IsDone true.
class SceneLoadOperation final : public IFrameWait
{
public:
    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    float Progress() const { return _progress; }
    bool IsDone() const override { return _done; }

    bool AllowSceneActivation() const { return _allowActivation; }
    // Default true. false holds the finished load at 0.9 until it is set back to true.
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

    // Runs once the new scene is active and its loaded notification has gone out (at once if already done).
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete();

    std::string _sceneName;
    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    std::vector<std::function<void()>> _completed;
};
} // namespace engine
