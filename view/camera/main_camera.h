// The touch camera of the game scene: looks down at the ground plane (y = 0), pans under one finger keeping the
// grabbed ground point under it, glides on after release, stays inside a rectangle, zooms by pinching toward the
// point between the fingers, and flies to a deposit when the world view asks.
#pragma once

#include "engine/core/component.h"
#include "engine/tween/tween_handle.h"
#include "framework/widgets/i_notch_camera.h"

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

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
    // Flies the camera so that the point shows at viewport (0.5, 0.725 - notchOffset), or in the middle of the free
    // band when one is set; the target is kept inside the pan bounds (not the explored area). A running fly-to is
    // replaced.
    void MoveCameraOnDeposit(const glm::vec3& depositPosition);
    // The part of the view that the open screen and the HUD leave free, as viewport heights (0 bottom, 1 top): a
    // deposit flown to shows in its middle. Cleared, the fly-to keeps its fixed spot.
    void SetFreeBand(float bottom, float top);
    void ClearFreeBand() { _freeBand.reset(); }
    // Flies back to where the first fly-to since the player last moved the camera started, so the view a screen
    // took the camera from (with the base on it) comes back when the screen closes. Nothing when the player has
    // panned or zoomed since.
    void FlyBack();
    bool HasFlyBack() const { return _returnTo.has_value(); }
    // Where a fly-to puts its point, in viewport heights.
    float FlyToViewportHeight() const;
    // The ground rectangle (x, z) that has been explored; the screen centre's ground point is kept inside it as
    // well as inside the pan bounds, so panning never ends over nothing but fog. Asked each frame.
    struct GroundArea
    {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    std::function<std::optional<GroundArea>()> exploredArea;
    // The rectangle the centre is kept in: the pan bounds, narrowed to the explored area.
    GroundArea PanArea() const;
    // The glide's speed in world units per second (0 at rest).
    glm::vec3 GlideVelocity() const { return _glideVelocity; }
    // Where the ray through the viewport point (0..1 each, origin bottom-left) meets y = 0.
    glm::vec3 GetWorldPosAtViewportPoint(float vx, float vy) const;
    // The ground point under a screen position in pixels.
    glm::vec3 GetImpactsPointFromScreen(glm::vec2 screen) const;
    void StopUpdatingForTutorial(bool stop) { stopUpdatingForTutorial = stop; }
    // Moves the camera to newPos.x, keeping y and z.
    void UpdatePosition(const glm::vec3& newPos);
    bool IsFlying() const { return _flyTo.IsPlaying(); }
    float MinMovementThreshold() const { return minMovementThreshold; }

    // Inertia stops at or below this pan per frame of the 60 frames per second the game is tuned for.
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
    // One pan step, kept from carrying the centre further out of the pan area.
    void Step(glm::vec3& p, const glm::vec3& centre, glm::vec3 step) const;
    void RecordDrag(const glm::vec3& step, float dt);
    glm::vec3 DragVelocity() const;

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
    std::optional<glm::vec2> _freeBand;
    std::optional<glm::vec3> _returnTo;
    // The glide follows time: on release it starts at the finger's speed over the last moments of the drag and
    // decays by `inertia` per second, so the same drag glides as far at any frame rate.
    glm::vec3 _glideVelocity{0.0f};
    struct DragSample
    {
        glm::vec3 step{0.0f};
        float dt = 0.0f;
    };
    static constexpr int kDragSamples = 32;
    static constexpr float kDragWindow = 0.1f; // seconds of drag the release speed is measured over
    std::array<DragSample, kDragSamples> _dragSamples{};
    int _dragSampleNext = 0;
    bool _wasDragging = false;
};
} // namespace Dravik::View
