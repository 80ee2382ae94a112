// The touch camera of the game scene: looks down at the ground plane (y = 0), pans under one finger keeping the
// grabbed ground point under it, glides on after release, stays inside a rectangle, zooms by pinching toward the
// point between the fingers, and flies to a deposit when the world view asks.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "framework/widgets/i_notch_camera.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine
{
class Camera;
class Input;
} // namespace engine

namespace Dravik::View
{
class MainCamera : public engine::Component, public UI::INotchCamera
{
public:
    // The safe area's top strip: the fly-to target sits that much lower on screen.
    void SetNotchOffset(float offset) override { notchOffset = offset; }

    // The ground point along direction d from p (y = 0). A direction at or above the horizon is treated as
    // pointing kMinDownward below it, so the answer stays finite and on the side the ray points to.
    static glm::vec3 PointIntersectionCameraWithPlane(const glm::vec3& p, const glm::vec3& d);
    static constexpr float kMinDownward = 0.05f;

    // The current touch has turned into a pan.
    bool IsMoving() const;
    // Flies the camera so that the point shows at viewport (0.5, 0.725 - notchOffset); the target is kept inside
    // the pan bounds. A running fly-to is replaced.
    void MoveCameraOnDeposit(const glm::vec3& depositPosition);
    // Where the ray through the viewport point (0..1 each, origin bottom-left) meets y = 0.
    glm::vec3 GetWorldPosAtViewportPoint(float vx, float vy) const;
    // The ground point under a screen position in pixels.
    glm::vec3 GetImpactsPointFromScreen(glm::vec2 screen) const;
    void StopUpdatingForTutorial(bool stop) { stopUpdatingForTutorial = stop; }
    // Moves the camera to newPos.x, keeping y and z.
    void UpdatePosition(const glm::vec3& newPos);
    bool IsFlying() const { return _flyTo.IsPlaying(); }
    float MinMovementThreshold() const { return minMovementThreshold; }

    float TouchDragSpeedInputThreshold = 0.002f;
    bool stopUpdatingForTutorial = false;
    float notchOffset = 0.0f;
    float inertia = 6.0f;
    float minX = -12.0f;
    float maxX = 12.0f;
    float minZ = -14.0f;
    float maxZ = 12.0f;
    float zoomMax = 40.0f;
    float zoomMin = 12.0f;
    float zoomSpeed = 0.03f;

protected:
    void Awake() override;
    void Update() override;

private:
    void RegisterFirstInputs(const engine::Input& input);
    void UpdateMovement(const engine::Input& input);
    void UpdateZoom(const engine::Input& input);
    bool IsOverUi(int fingerId) const;
    void KillFlyTo();

    float _zoomFingersPositionDistance = 0.0f;
    glm::vec3 _currentTouch{0.0f};
    glm::vec3 _acceleration{0.0f};
    glm::vec3 _zoomOriginalPosition{0.0f};
    glm::vec3 _tapStartPosition{0.0f};
    float minMovementThreshold = 10.0f;
    bool _lockedMovement = false;
    bool _lockedZoom = false;
    engine::Camera* _camera = nullptr;
    engine::TweenHandle _flyTo;
};
} // namespace Dravik::View
