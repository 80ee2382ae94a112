// The camera component: a perspective camera at its node's world position and rotation (looking down the node's
// -z). The RenderSystem draws through the main camera; without one marked main, through the first it finds.
#pragma once

#include "engine/core/component.h"
#include "engine/render/perspective_camera.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>

namespace engine
{
struct BackgroundGradient
{
    glm::vec4 top{0.043f, 0.063f, 0.149f, 1.0f};
    glm::vec4 bottom{0.106f, 0.137f, 0.314f, 1.0f};
};

class Camera : public Clonable<Camera>
{
public:
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    std::uint32_t cullingMask = 0xFFFFFFFFu;
    bool isMain = false;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::optional<BackgroundGradient> background; // drawn under the scene when set

    // The maths at the node's current world transform, for the viewport the camera last drew (or was given).
    PerspectiveCamera View() const;
    void SetViewport(glm::ivec2 viewport) { _viewport = viewport; }
    glm::ivec2 Viewport() const { return _viewport; }

    Ray ScreenPointToRay(glm::vec2 screen) const { return View().ScreenPointToRay(screen); }
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const { return View().WorldToScreenPoint(world); }

private:
    glm::ivec2 _viewport{720, 1280};
};
} // namespace engine
