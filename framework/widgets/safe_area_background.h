// A strip that fills the band above or below the safe area; the top one also reports the band's height to the
// camera.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class RectTransform;
}

namespace Dravik::UI
{
class INotchCamera;

enum class SafeAreaBackgroundPosition
{
    Up = 0,
    Down = 1,
};

class SafeAreaBackground : public engine::Component
{
public:
    explicit SafeAreaBackground(SafeAreaBackgroundPosition position, INotchCamera* camera = nullptr)
        : _position(position), _cam(camera)
    {
    }

    SafeAreaBackgroundPosition Position() const { return _position; }
    // The camera is looked up in the service registry (as INotchCamera) when none was given.
    void OnSafeAreaChanges(const engine::RectTransform& safe);

private:
    SafeAreaBackgroundPosition _position;
    INotchCamera* _cam;
};
} // namespace Dravik::UI
