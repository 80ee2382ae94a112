// What the safe area's top strip tells the camera: how much of the screen's height the notch band takes. The
// game's camera implements it and registers itself under this type, so the widgets need no camera code.
#pragma once

namespace Dravik::UI
{
class INotchCamera
{
public:
    virtual ~INotchCamera() = default;
    // Fraction of the screen height, 0 on a device without a notch.
    virtual void SetNotchOffset(float offset) = 0;
};
} // namespace Dravik::UI
