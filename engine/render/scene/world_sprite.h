// A textured quad in the world that always faces the camera (markers, icons, glows).
#pragma once

#include "engine/render/render_types.h"
#include "engine/render/scene/renderable.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine
{
class WorldSprite : public Clonable<WorldSprite, Renderable>
{
public:
    TextureId texture = 0; // 0: plain white
    Rect uv{0.0f, 0.0f, 1.0f, 1.0f};
    glm::vec2 size{1.0f}; // world units, times the node's scale
    glm::vec4 color{1.0f};
    BlendMode blend = BlendMode::Alpha;

    void Draw(Renderer& renderer, const PerspectiveCamera& camera) override;
};
} // namespace engine
