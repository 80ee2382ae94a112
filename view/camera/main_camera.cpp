/*
 * Turns touches into camera moves by projecting screen points onto the ground and shifting the
 * camera by differences between those points. Each Update first records where a gesture began,
 * then pans or glides, then zooms; the later steps measure against those anchors. Pan and glide go
 * through Step, which limits the ground point at the screen centre, while zoom has height limits
 * of its own. Fly-to tweens move the same node, so a new touch kills the tween and a new tween
 * clears the glide. The position before the first fly-to is kept for FlyBack until the player pans
 * or zooms.
 */
#include "view/camera/main_camera.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/math/math_functions.h"
#include "engine/render/scene/camera.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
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
    // Solves p + t * d for y = 0. From (0, 46, 30) along (0, -0.8, -0.6), t is 57.5 and the hit is
    // at z = 30 - 34.5 = -4.5. The cap also keeps the division away from zero.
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
            // Scales with the screen's area, not its width: 1280 x 720 has 0.44 of the reference
            // pixels, so the threshold is about 4.4 pixels.
            minMovementThreshold = 10.0f * pixels / kReferencePixels;
        }
    }
}

glm::vec3 MainCamera::GetImpactsPointFromScreen(glm::vec2 screen) const
{
    glm::vec3 position = GetNode().Position();
    if (_camera == nullptr)
    {
        // Without a camera component the screen position is ignored and the answer is the ground
        // point straight ahead of the node.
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
        // The glide speed is left as it is, so a glide cut off here goes on once updating resumes.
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
        // Must come before the gestures, which convert screen positions through this camera.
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
        // Decided once, when the finger lands: a touch that starts on the UI stays locked out of
        // panning even if it slides off it.
        _lockedMovement = IsOverUi(touch.fingerId);
        // The ground point the finger holds. UpdateMovement shifts the camera until this point is
        // under the finger again.
        _currentTouch = GetImpactsPointFromScreen(touch.position);
        _tapStartPosition = {touch.position.x, touch.position.y, 0.0f};
    }
    if (input.TouchCount() == 2 && (IsPhase(input.GetTouch(0), engine::TouchPhase::Began) ||
                                    IsPhase(input.GetTouch(1), engine::TouchPhase::Began)))
    {
        KillFlyTo();
        _lockedZoom = IsOverUi(input.GetTouch(0).fingerId) || IsOverUi(input.GetTouch(1).fingerId);
        // Finger distance and camera position at the start of the pinch. UpdateZoom works from
        // this pair, not from the previous frame, so rounding does not add up.
        _zoomFingersPositionDistance = glm::distance(input.GetTouch(0).position, input.GetTouch(1).position);
        _zoomOriginalPosition = GetNode().Position();
    }
}

MainCamera::GroundArea MainCamera::PanArea() const
{
    // The areas are two-dimensional: their y holds world z.
    GroundArea bounds{{minX, minZ}, {maxX, maxZ}};
    if (!exploredArea)
    {
        return bounds;
    }
    const std::optional<GroundArea> explored = exploredArea();
    if (!explored)
    {
        return bounds;
    }
    // The overlap of both rectangles: bounds of -12 to 12 and explored ground of -5 to 20 leave -5
    // to 12.
    const GroundArea both{glm::max(bounds.min, explored->min), glm::min(bounds.max, explored->max)};
    // Explored ground wholly outside the bounds leaves the bounds alone.
    return both.min.x <= both.max.x && both.min.y <= both.max.y ? both : bounds;
}

namespace
{
// One axis of a pan step: never further out of [lo, hi], and a step from inside stops at the edge.
float Bounded(float centre, float step, float lo, float hi)
{
    if (step < 0.0f)
    {
        // The centre can already lie outside, after a zoom or when the area changes, so it is not
        // snapped back. With limits -12 and 12, a step of +3 from 11 is cut to 1, from 13 it
        // becomes 0, and a step of -2 from 13 passes whole.
        return centre < lo ? 0.0f : std::max(step, std::min(0.0f, lo - centre));
    }
    if (step > 0.0f)
    {
        return centre > hi ? 0.0f : std::min(step, std::max(0.0f, hi - centre));
    }
    return 0.0f;
}
} // namespace

void MainCamera::Step(glm::vec3& p, const glm::vec3& c, glm::vec3 step) const
{
    // A step never carries the centre further out of the rectangle, nor out of it from inside; steps back in are
    // allowed.
    const GroundArea area = PanArea();
    // With height and direction unchanged, the centre's ground point moves exactly as far as the
    // camera, so a step limited for c can be added to p.
    p.x += Bounded(c.x, step.x, area.min.x, area.max.x);
    p.z += Bounded(c.z, step.z, area.min.y, area.max.y);
}

void MainCamera::RecordDrag(const glm::vec3& step, float dt)
{
    // A ring: once full, the newest sample overwrites the oldest.
    _dragSamples[static_cast<std::size_t>(_dragSampleNext)] = {step, dt};
    _dragSampleNext = (_dragSampleNext + 1) % kDragSamples;
}

glm::vec3 MainCamera::DragVelocity() const
{
    glm::vec3 moved{0.0f};
    float seconds = 0.0f;
    // Walks back from the newest sample until the window is filled; the sample that crosses its
    // end counts in full. With frames of 0.04 s, three samples cover 0.12 s, and 0.6 units moved
    // in them give 5 units per second.
    for (int i = 1; i <= kDragSamples && seconds < kDragWindow; ++i)
    {
        const DragSample& sample =
            _dragSamples[static_cast<std::size_t>((_dragSampleNext - i + kDragSamples) % kDragSamples)];
        // Cleared slots have a zero dt, so this marks the end of a drag shorter than the window.
        if (sample.dt <= 0.0f)
        {
            break;
        }
        moved += sample.step;
        seconds += sample.dt;
    }
    return seconds > 0.0f ? moved / seconds : glm::vec3(0.0f);
}

void MainCamera::UpdateMovement(const engine::Input& input)
{
    glm::vec3 p = GetNode().Position();
    const glm::vec3 c = PointIntersectionCameraWithPlane(p, GetNode().TransformDirection({0, 0, -1}));
    const float dt = GetEngine()->GetTime().DeltaTime();

    // A resting finger counts as dragging too: its zero steps fill the window, so holding still
    // before release leaves no glide.
    const bool dragging = input.TouchCount() == 1 && !_lockedMovement &&
                          (IsPhase(input.GetTouch(0), engine::TouchPhase::Moved) ||
                           IsPhase(input.GetTouch(0), engine::TouchPhase::Stationary));
    if (dragging)
    {
        if (!_wasDragging)
        {
            // Otherwise a very short drag would take part of its release speed from the previous
            // one.
            _dragSamples.fill({});
        }
        _wasDragging = true;
        _glideVelocity = glm::vec3(0.0f);
        // The whole offset at once keeps the grabbed ground point under the finger.
        _acceleration = _currentTouch - GetImpactsPointFromScreen(input.GetTouch(0).position);
        // Recorded before Step limits it, so the release speed is the finger's even when the
        // camera is held at an edge.
        RecordDrag(_acceleration, dt);
        if (_acceleration != glm::vec3(0.0f))
        {
            _returnTo.reset(); // the player took the camera
            Step(p, c, _acceleration);
            GetNode().SetPosition(p);
        }
        return;
    }
    if (_wasDragging)
    {
        _wasDragging = false;
        _glideVelocity = DragVelocity();
        _glideVelocity.y = 0.0f;
    }
    // The threshold is a pan per frame at the 60 frames per second it was tuned for.
    const float stopSpeed = TouchDragSpeedInputThreshold * 60.0f;
    // At the default threshold the glide ends at 0.002 * 60 = 0.12 units per second. A frame with
    // no elapsed time moves nothing but keeps the speed for the next one.
    if (glm::length(_glideVelocity) <= stopSpeed || dt <= 0.0f)
    {
        if (dt > 0.0f)
        {
            _glideVelocity = glm::vec3(0.0f);
        }
        _acceleration = glm::vec3(0.0f);
        return;
    }
    // The exact distance of a speed decaying as e^(-inertia t) over the frame: frame-rate independent.
    const float decay = std::exp(-inertia * dt);
    // With inertia 6, speed 6 and dt 0.1, decay is about 0.55 and the step about 0.45 units; a
    // whole glide approaches speed / inertia, here 1 unit. Zero inertia would divide by zero, so
    // it moves at constant speed.
    _acceleration = inertia > 0.0f ? _glideVelocity * ((1.0f - decay) / inertia) : _glideVelocity * dt;
    _glideVelocity *= decay;
    Step(p, c, _acceleration);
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
        // Units to travel toward the point between the fingers, negative when they close.
        // Spreading from 300 to 400 pixels at speed 0.03 gives 3 units; with u.y = -0.8 a camera
        // that started at height 20 goes to 17.6.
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
        _returnTo.reset();
    }
    bool aEnded = IsPhase(a, engine::TouchPhase::Ended);
    if (aEnded || IsPhase(b, engine::TouchPhase::Ended))
    {
        const engine::Touch& rest = aEnded ? b : a;
        // The finger left on the screen sends no new Began, so its ground point is grabbed here;
        // with the old one the camera would jump on the next pan.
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
    // _acceleration holds the step before limiting, so dragging against the edge still counts as
    // moving.
    return moved > minMovementThreshold && (_acceleration.x != 0.0f || _acceleration.z != 0.0f);
}

void MainCamera::SetFreeBand(float bottom, float top)
{
    bottom = engine::Clamp01(bottom);
    top = engine::Clamp01(top);
    // An empty or reversed band clears the setting. A band of 0.4 to 1.2 is first clamped to 0.4
    // to 1, which puts the fly-to at 0.7.
    if (top > bottom)
    {
        _freeBand = glm::vec2(bottom, top);
    }
    else
    {
        _freeBand.reset();
    }
}

float MainCamera::FlyToViewportHeight() const
{
    return _freeBand ? (_freeBand->x + _freeBand->y) * 0.5f : 0.725f - notchOffset;
}

void MainCamera::FlyBack()
{
    if (!_returnTo)
    {
        return;
    }
    KillFlyTo();
    _acceleration = glm::vec3(0.0f);
    _glideVelocity = glm::vec3(0.0f);
    _flyTo = engine::TweenPosition(GetNode(), *_returnTo, 1.0f);
    _flyTo.SetEase(engine::Ease::OutSine);
    _returnTo.reset();
}

void MainCamera::MoveCameraOnDeposit(const glm::vec3& d)
{
    KillFlyTo();
    glm::vec3 p = GetNode().Position();
    // A second fly-to in a row keeps the first start, so FlyBack skips the stops in between.
    if (!_returnTo)
    {
        _returnTo = p;
    }
    glm::vec3 w = GetWorldPosAtViewportPoint(0.5f, FlyToViewportHeight());
    // Shifts the camera by the gap between the deposit and the ground point now at the wanted
    // spot: a deposit at x = 5 with that point at x = 2 moves it by 3. Height stays.
    glm::vec3 target{d.x + p.x - w.x, p.y, d.z + p.z - w.z};
    // The screen centre's ground point moves by the same offset as the camera: keep it inside the pan bounds. Not
    // inside the explored ground: a deposit near its edge framed high in the view needs the centre beyond it.
    glm::vec3 c = PointIntersectionCameraWithPlane(p, GetNode().TransformDirection({0, 0, -1}));
    glm::vec3 centre = c + (target - p);
    // A centre that would land at x = 14 with maxX = 12 pulls the target back by 2. The clamp
    // needs minX <= maxX and minZ <= maxZ.
    target.x += std::clamp(centre.x, minX, maxX) - centre.x;
    target.z += std::clamp(centre.z, minZ, maxZ) - centre.z;
    // A glide left running would write the position each frame and fight the tween.
    _acceleration = glm::vec3(0.0f);
    _glideVelocity = glm::vec3(0.0f);
    _flyTo = engine::TweenPosition(GetNode(), target, 1.0f);
    _flyTo.SetEase(engine::Ease::OutSine);
}

void MainCamera::UpdatePosition(const glm::vec3& newPos)
{
    // The new x is taken as given, without the pan bounds.
    glm::vec3 p = GetNode().Position();
    GetNode().SetPosition({newPos.x, p.y, p.z});
}
} // namespace Dravik::View
