/*
 * Keeps the engine's SoundListener slot pointing at the listener enabled last.
 */
#include "framework/sound/sound_listener.h"

#include "engine/core/engine.h"

namespace SoundSystem
{
SoundListener* SoundListener::Current(engine::Engine* engine)
{
    return engine != nullptr ? engine->Get<SoundListener>() : nullptr;
}

void SoundListener::OnEnable()
{
    if (engine::Engine* engine = GetEngine())
    {
        engine->Set<SoundListener>(this);
    }
}

void SoundListener::OnDisable()
{
    engine::Engine* engine = GetEngine();
    // Clears the slot only while it still holds this listener: after A and then B are enabled,
    // disabling A leaves B in place.
    if (engine != nullptr && engine->Get<SoundListener>() == this)
    {
        engine->Set<SoundListener>(nullptr);
    }
}
} // namespace SoundSystem
