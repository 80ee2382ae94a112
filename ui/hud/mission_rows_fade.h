// Fades the HUD's mission rows out while a main screen is open and back when it closes: the screen and the top
// bar then leave the view between them free for the deposit the camera frames, and the hidden rows take no taps.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class CanvasGroup;
} // namespace engine

namespace Dravik::UI
{
class MissionRowsFade : public engine::Component
{
public:
    static constexpr float FadeSeconds = 0.2f;
    float Alpha() const;

protected:
    void Awake() override;
    void Update() override;

private:
    engine::CanvasGroup* _group = nullptr;
};
} // namespace Dravik::UI
