// Keeps the screen lit for the whole life of the game and gives the device back the sleep time-out it had when
// the game quits (or the engine goes). Lives in the persistent scene, one per engine.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class Engine;
} // namespace engine

namespace TermsOfService
{
class ScreenAwake : public engine::Component
{
public:
    static constexpr const char* NodeName = "ScreenAwake";

    // Sets the screen to never sleep, remembering the time-out found the first time. Nothing without a
    // ScreenSleep service.
    static void Keep(engine::Engine& engine);

    void OnApplicationQuit() override { Restore(); }
    void OnDestroy() override { Restore(); }

private:
    void Restore();

    int _previous = 0;
    bool _kept = false;
};
} // namespace TermsOfService
