// The audio system as an engine service; kept apart so programs that drive it by hand do not need the runtime.
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine
{
AudioSystem& AudioSystem::Install(Engine& engine, std::unique_ptr<AudioSystem> audio)
{
    if (!audio)
    {
        throw MissingArgumentError("AudioSystem::Install needs an audio system");
    }
    AudioSystem& installed = engine.Emplace<AudioSystem>(std::move(audio));
    engine.AddFrameHook(FramePhase::AfterLateUpdate,
                        [](Engine& e) { e.Require<AudioSystem>().Update(e.GetTime().UnscaledDeltaTime()); });
    return installed;
}
} // namespace engine
