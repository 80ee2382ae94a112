/*
 * Keeps completion callbacks until Complete runs them in the order they were added.
 */
#include "engine/core/scene_load_operation.h"

namespace engine
{
void SceneLoadOperation::OnCompleted(std::function<void()> callback)
{
    if (!callback)
    {
        return;
    }
    if (_done)
    {
        callback();
        return;
    }
    _completed.push_back(std::move(callback));
}

void SceneLoadOperation::Complete()
{
    _progress = 1.0f;
    // Set before the callbacks run, so one that registers another gets it called directly.
    _done = true;
    std::vector<std::function<void()>> callbacks = std::move(_completed);
    _completed.clear();
    for (auto& callback : callbacks)
    {
        callback();
    }
}
} // namespace engine
