// Draws WorldText as camera-facing glyph billboards from the UI system's glyph atlas, so world labels (price tags,
// delivery amounts) use the same fonts as the screens. Installed on the RenderSystem by the scene root.
#pragma once

#include "engine/render/billboard.h"
#include "engine/text/text_layout.h"

#include <vector>

namespace engine
{
class Engine;
class PerspectiveCamera;
class Renderer;
class WorldText;
} // namespace engine

namespace Dravik::View
{
class WorldTextDrawer
{
public:
    // Glyphs are laid out at this pixel size and scaled to the text's world line height.
    static constexpr float kLayoutPixels = 48.0f;
    // Text sits this far in front of its anchor, toward the camera, so it sorts over a backdrop at the same place.
    static constexpr float kLift = 0.08f;

    // Sets the drawer on the engine's RenderSystem unless one is set already; false when there is no system.
    static bool Install(engine::Engine& engine);

    explicit WorldTextDrawer(engine::Engine& engine) : _engine(engine) {}
    void Draw(engine::Renderer& renderer, const engine::WorldText& text, const engine::PerspectiveCamera& camera);

private:
    engine::Engine& _engine;
    // Reused: no allocation in steady frames.
    engine::TextLayoutResult _layout;
    std::vector<engine::Billboard> _glyphs;
};
} // namespace Dravik::View
