/*
 * Averages the frame rates seen between two readouts and writes the result to a label. Update
 * gathers one rate per frame and calls UpdateFPS once the countdown falls below zero.
 */
#include "framework/widgets/fps_counter.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"

#include <charconv>

namespace Dravik::Utils
{
FPSCounter::FPSCounter(engine::Label* textField, bool developmentBuild)
    : _textField(textField), _developmentBuild(developmentBuild)
{
    _stringBuilder.reserve(STRING_SIZE);
}

void FPSCounter::Awake()
{
    if (!_developmentBuild)
    {
        GetNode().SetActive(false);
    }
}

void FPSCounter::Update()
{
    if (!_developmentBuild)
    {
        return;
    }
    const engine::Time& time = GetEngine()->GetTime();
    // A frame of no measurable length would add an infinite rate and poison every later readout.
    if (time.UnscaledDeltaTime() > 0.0f)
    {
        // Unscaled time keeps the rate independent of the game's time scale.
        _framesSum += 1.0f / time.UnscaledDeltaTime();
        ++_framesCount;
    }
    if (_interval < 0.0f)
    {
        UpdateFPS();
        _interval = _updateInterval;
    }
    _interval -= time.DeltaTime();
}

void FPSCounter::UpdateFPS()
{
    _stringBuilder.clear();
    // Frames of 1/64 and 1/32 second give (64 + 32) / 2 = 48; fractions are cut off.
    const int rate = _framesCount > 0 ? static_cast<int>(_framesSum) / _framesCount : 0;
    char digits[16];
    // Sixteen characters hold any 32-bit int, so the error needs no handling.
    const auto [end, error] = std::to_chars(digits, digits + sizeof(digits), rate);
    (void)error;
    _stringBuilder.append(digits, end);
    _stringBuilder.append(FPS);
    if (_textField)
    {
        _textField->SetText(_stringBuilder);
    }
    _framesSum = 0.0f;
    _framesCount = 0;
}
} // namespace Dravik::Utils
