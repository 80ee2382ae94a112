// A component the RenderSystem draws in its 3D pass, with its node's world matrix and layer.
#pragma once

#include "engine/core/component.h"

namespace engine
{
class PerspectiveCamera;
class Renderer;

class Renderable : public Component
{
public:
    // Called once a frame while active and enabled, after layer culling.
    virtual void Draw(Renderer& renderer, const PerspectiveCamera& camera) = 0;
};
} // namespace engine
