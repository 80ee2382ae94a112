// Input as an engine service; kept apart so programs that drive Input by hand do not need the runtime.
#include "engine/core/engine.h"
#include "engine/input/input.h"

#include <chrono>

namespace engine
{
Input& Input::Install(Engine& engine, std::unique_ptr<Input> input)
{
    if (!input)
    {
        throw MissingArgumentError("Input::Install needs an input");
    }
    Input& installed = engine.Emplace<Input>(std::move(input));
    installed.SetClock(
        [&engine] { return std::chrono::duration<double>(engine.Clock().SteadyNow().time_since_epoch()).count(); });
    engine.AddFrameHook(
        FramePhase::BeforeUpdate, [](Engine& e) { e.Require<Input>().Update(); }, kHookOrder);
    return installed;
}
} // namespace engine
