// Draws the render module's WorldText labels (floating numbers and the like) as camera-facing glyph billboards
// from the UI's glyph atlas. UiSystem installs it as the RenderSystem's world text drawer when none is set.
#pragma once

namespace engine
{
class PerspectiveCamera;
class Renderer;
class UiSystem;
class WorldText;

class WorldTextDrawer
{
public:
    // Glyphs are rasterized at this many pixels per line, whatever the world size: one atlas size for them all.
    static constexpr float kRasterSize = 48.0f;

    // Lays the text out centred on its node, a line `fontSize` world units tall (times the node's scale).
    static void Draw(UiSystem& ui, Renderer& renderer, const WorldText& text, const PerspectiveCamera& camera);
};
} // namespace engine
