// A frames-per-second readout for development builds; outside them it switches its object off at creation.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

#include <string>

namespace engine
{
class Label;
}

namespace Dravik::Utils
{
class FPSCounter : public engine::Component
{
public:
    static constexpr const char* FPS = " FPS";
    // Four characters for " FPS" and three for digits. It is only the reserved capacity, so a
    // longer number still fits.
    static constexpr int STRING_SIZE = 4 + 3;
#ifdef OREBIT_DEVELOPMENT_BUILD
    static constexpr bool kDevelopmentBuild = true;
#else
    static constexpr bool kDevelopmentBuild = false;
#endif

    explicit FPSCounter(engine::Label* textField, bool developmentBuild = kDevelopmentBuild);

    float UpdateInterval() const { return _updateInterval; }
    // Takes effect after the next readout, when Update reloads the countdown from it.
    void SetUpdateInterval(float seconds) { _updateInterval = seconds; }
    void UpdateFPS();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Handle<engine::Label> _textField;
    float _updateInterval = 0.5f;
    float _framesSum = 0.0f;
    // Seconds left until the next readout. Starting at 0, it is not yet negative in the first
    // frame, so that frame only gathers its rate.
    float _interval = 0.0f;
    int _framesCount = 0;
    std::string _stringBuilder;
    bool _developmentBuild;
};
} // namespace Dravik::Utils
