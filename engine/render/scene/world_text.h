// Text placed in the world, facing the camera. The render module only holds the settings: the drawing is done by
// the drawer set on the RenderSystem (the text module's glyph quads), so this module needs no fonts.
#pragma once

#include "engine/render/scene/renderable.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine
{
class WorldText : public Clonable<WorldText, Renderable>
{
public:
    std::string text;
    float fontSize = 0.5f; // world units of the line height, times the node's scale
    glm::vec4 color{1.0f};

    void Draw(Renderer& renderer, const PerspectiveCamera& camera) override;
};
} // namespace engine
