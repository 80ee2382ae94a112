// Input as an engine service; kept apart so programs that drive Input by hand do not need the runtime.
#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine
{
Input& Input::Install(Engine& engine, std::unique_ptr<Input> input)
{
    if (!input)
    {
        throw MissingArgumentError("Input::Install needs an input");
    }
    Input& installed = engine.Emplace<Input>(std::move(input));
    engine.AddFrameHook(
        FramePhase::BeforeUpdate, [](Engine& e) { e.Require<Input>().Update(); }, kHookOrder);
    return installed;
}
} // namespace engine
