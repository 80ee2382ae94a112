// A wait in scaled seconds that a routine can yield: `co_yield WaitForTime(2.0f, engine.GetTime());`. Its first
// advance always waits; later ones wait while time remains. Game logic waits in game ticks instead; this follows
// the engine's frame time.
#pragma once

#include "framework/scheduling/routine.h"

namespace engine
{
class Time;
}

namespace Corvane::Scheduling
{
// The time object must outlive the wait.
Routine WaitForTime(float seconds, const engine::Time& time);
} // namespace Corvane::Scheduling
