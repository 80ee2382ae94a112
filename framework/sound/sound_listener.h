// Where positional sounds are heard from: the last enabled listener of the engine (the camera carries one).
// Without a listener, sounds are heard from the world origin.
#pragma once

#include "engine/core/component.h"

namespace SoundSystem
{
class SoundListener : public engine::Component
{
public:
    // The engine's current listener, or nullptr.
    static SoundListener* Current(engine::Engine* engine);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace SoundSystem
