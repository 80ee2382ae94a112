// Colours a label with toggleOnColor while its toggle is on, white while it is off.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"

namespace engine
{
class Label;
class Toggle;
} // namespace engine

class ToggleLabelColor : public engine::Component
{
public:
    explicit ToggleLabelColor(engine::Color toggleOnColor = engine::Color::White) : toggleOnColor(toggleOnColor) {}

    void OnToggleValueChanged(bool isOn);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Color toggleOnColor;
    engine::Handle<engine::Toggle> toggle;
    engine::Handle<engine::Label> text;
};
