#include "view/camera/main_camera.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/math/math_functions.h"
#include "engine/render/scene/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Dravik::View
{
namespace
{
// The touch count and phase tests the gestures are written in.
bool IsPhase(const engine::Touch& touch, engine::TouchPhase phase) { return touch.phase == phase; }

// The whole screen pixel count of the reference phone the movement threshold was tuned on.
constexpr float kReferencePixels = 1920.0f * 1080.0f;
} // namespace

glm::vec3 MainCamera::PointIntersectionCameraWithPlane(const glm::vec3& p, const glm::vec3& d)
{
    float dy = std::min(d.y, -kMinDownward);
    return {p.x - d.x * p.y / dy, 0.0f, p.z - d.z * p.y / dy};
}

void MainCamera::Awake()
{
    _camera = GetNode().GetComponent<engine::Camera>();
    if (engine::Engine* engine = GetEngine())
    {
        if (const engine::Input* input = engine->Get<engine::Input>())
        {
            float pixels = static_cast<float>(input->ScreenWidth()) * static_cast<float>(input->ScreenHeight());
            minMovementThreshold = 10.0f * pixels / kReferencePixels;
        }
    }
}

glm::vec3 MainCamera::GetImpactsPointFromScreen(glm::vec2 screen) const
{
    glm::vec3 position = GetNode().Position();
    if (_camera == nullptr)
    {
        return PointIntersectionCameraWithPlane(position, GetNode().TransformDirection({0, 0, -1}));
    }
    engine::Ray ray = _camera->ScreenPointToRay(screen);
    return PointIntersectionCameraWithPlane(position, ray.direction);
}

glm::vec3 MainCamera::GetWorldPosAtViewportPoint(float vx, float vy) const
{
    glm::vec2 viewport = _camera != nullptr ? glm::vec2(_camera->Viewport()) : glm::vec2(720, 1280);
    return GetImpactsPointFromScreen({vx * viewport.x, vy * viewport.y});
}

bool MainCamera::IsOverUi(int fingerId) const
{
    engine::Engine* engine = GetEngine();
    engine::EventSystem* events = engine != nullptr ? engine::EventSystem::Current(*engine) : nullptr;
    return events != nullptr && events->IsPointerOverGameObject(fingerId);
}

void MainCamera::KillFlyTo()
{
    _flyTo.Kill();
    _flyTo = {};
}

void MainCamera::Update()
{
    if (stopUpdatingForTutorial)
    {
        return;
    }
    engine::Engine* engine = GetEngine();
    const engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr)
    {
        return;
    }
    if (_camera != nullptr)
    {
        _camera->SetViewport({input->ScreenWidth(), input->ScreenHeight()});
    }
    RegisterFirstInputs(*input);
    UpdateMovement(*input);
    UpdateZoom(*input);
}

void MainCamera::RegisterFirstInputs(const engine::Input& input)
{
    if (input.TouchCount() == 1 && IsPhase(input.GetTouch(0), engine::TouchPhase::Began))
    {
        const engine::Touch& touch = input.GetTouch(0);
        // A touch takes the camera back from a fly-to, or the tween would fight the finger.
        KillFlyTo();
        _lockedMovement = IsOverUi(touch.fingerId);
        _currentTouch = GetImpactsPointFromScreen(touch.position);
        _tapStartPosition = {touch.position.x, touch.position.y, 0.0f};
    }
    if (input.TouchCount() == 2 && (IsPhase(input.GetTouch(0), engine::TouchPhase::Began) ||
                                    IsPhase(input.GetTouch(1), engine::TouchPhase::Began)))
    {
        KillFlyTo();
        _lockedZoom = IsOverUi(input.GetTouch(0).fingerId) || IsOverUi(input.GetTouch(1).fingerId);
        _zoomFingersPositionDistance = glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
        _zoomOriginalPosition = GetNode().Position();
    }
}

void MainCamera::UpdateMovement(const engine::Input& input)
{
    glm::vec3 p = GetNode().Position();
    glm::vec3 c = PointIntersectionCameraWithPlane(p, GetNode().TransformDirection({0, 0, -1}));

    bool dragging = input.TouchCount() == 1 && !_lockedMovement &&
                    (IsPhase(input.GetTouch(0), engine::TouchPhase::Moved) ||
                     IsPhase(input.GetTouch(0), engine::TouchPhase::Stationary));
    if (dragging)
    {
        _acceleration = _currentTouch - GetImpactsPointFromScreen(input.GetTouch(0).position);
    }
    else if (glm::length(_acceleration) > TouchDragSpeedInputThreshold)
    {
        float dt = engine::Clamp01(GetEngine()->GetTime().DeltaTime() * inertia);
        _acceleration = engine::Lerp(_acceleration, glm::vec3(0.0f), dt);
    }
    else
    {
        _acceleration = glm::vec3(0.0f);
    }
    if (_acceleration == glm::vec3(0.0f))
    {
        return;
    }

    // A step never carries the centre further out of the rectangle; steps back in are allowed.
    float stepX = _acceleration.x;
    if (!((c.x < minX && stepX <= 0.0f) || (stepX >= 0.0f && c.x > maxX)))
    {
        p.x += stepX;
    }
    float stepZ = _acceleration.z;
    if (!((c.z < minZ && stepZ <= 0.0f) || (stepZ >= 0.0f && c.z > maxZ)))
    {
        p.z += stepZ;
    }
    GetNode().SetPosition(p);
}

void MainCamera::UpdateZoom(const engine::Input& input)
{
    if (input.TouchCount() != 2)
    {
        return;
    }
    const engine::Touch& a = input.GetTouch(0);
    const engine::Touch& b = input.GetTouch(1);
    if (!_lockedZoom && (IsPhase(a, engine::TouchPhase::Moved) || IsPhase(b, engine::TouchPhase::Moved)))
    {
        float d = glm::distance(a.position, b.position);
        glm::vec3 position = GetNode().Position();
        glm::vec3 m = GetImpactsPointFromScreen((a.position + b.position) * 0.5f);
        glm::vec3 u = glm::normalize(m - position);
        float k = (d - _zoomFingersPositionDistance) * zoomSpeed;
        float y = _zoomOriginalPosition.y + u.y * k;
        if (y < zoomMin || y > zoomMax)
        {
            // Re-anchored at the limit, so reversing the pinch moves the camera at once.
            _zoomFingersPositionDistance = d;
            _zoomOriginalPosition = position;
            return;
        }
        GetNode().SetPosition(_zoomOriginalPosition + u * k);
    }
    bool aEnded = IsPhase(a, engine::TouchPhase::Ended);
    if (aEnded || IsPhase(b, engine::TouchPhase::Ended))
    {
        const engine::Touch& rest = aEnded ? b : a;
        _currentTouch = GetImpactsPointFromScreen(rest.position);
        _lockedMovement = IsOverUi(rest.fingerId);
    }
}

bool MainCamera::IsMoving() const
{
    engine::Engine* engine = GetEngine();
    const engine::Input* input = engine != nullptr ? engine->Get<engine::Input>() : nullptr;
    if (input == nullptr || input->TouchCount() == 0)
    {
        return false;
    }
    glm::vec2 at = input->GetTouch(0).position;
    float moved = glm::distance(glm::vec2(_tapStartPosition), at);
    return moved > minMovementThreshold && (_acceleration.x != 0.0f || _acceleration.z != 0.0f);
}

void MainCamera::MoveCameraOnDeposit(const glm::vec3& d)
{
    KillFlyTo();
    glm::vec3 p = GetNode().Position();
    glm::vec3 w = GetWorldPosAtViewportPoint(0.5f, 0.725f - notchOffset);
    glm::vec3 target{d.x + p.x - w.x, p.y, d.z + p.z - w.z};
    // The screen centre's ground point moves by the same offset as the camera: keep it inside the pan bounds.
    glm::vec3 c = PointIntersectionCameraWithPlane(p, GetNode().TransformDirection({0, 0, -1}));
    glm::vec3 centre = c + (target - p);
    target.x += std::clamp(centre.x, minX, maxX) - centre.x;
    target.z += std::clamp(centre.z, minZ, maxZ) - centre.z;
    _acceleration = glm::vec3(0.0f);
    _flyTo = engine::TweenPosition(GetNode(), target, 1.0f);
    _flyTo.SetEase(engine::Ease::OutSine);
}

void MainCamera::UpdatePosition(const glm::vec3& newPos)
{
    glm::vec3 p = GetNode().Position();
    GetNode().SetPosition({newPos.x, p.y, p.z});
}
} // namespace Dravik::View
