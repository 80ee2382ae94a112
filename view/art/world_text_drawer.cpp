/*
 * Turns a text into glyph billboards: it is laid out in pixels, centred on its node, scaled to
 * world units and sent to the renderer in one batch per run of quads on the same atlas page.
 * Install hands the RenderSystem a callback that shares ownership of the drawer, and that callback
 * leads to Draw. Draw refills the same layout and glyph buffers, so calls must not overlap.
 */
#include "view/art/world_text_drawer.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/render/perspective_camera.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/render_system.h"
#include "engine/render/scene/world_text.h"
#include "engine/ui/ui_system.h"

#include <glm/geometric.hpp>
#include <memory>

namespace Dravik::View
{
bool WorldTextDrawer::Install(engine::Engine& engine)
{
    engine::RenderSystem* system = engine.Get<engine::RenderSystem>();
    if (system == nullptr)
    {
        return false;
    }
    if (!system->WorldTextDrawer())
    {
        auto drawer = std::make_shared<WorldTextDrawer>(engine);
        system->SetWorldTextDrawer(
            [drawer](engine::Renderer& renderer, const engine::WorldText& text, const engine::PerspectiveCamera& camera)
            { drawer->Draw(renderer, text, camera); });
    }
    return true;
}

void WorldTextDrawer::Draw(engine::Renderer& renderer, const engine::WorldText& text,
                           const engine::PerspectiveCamera& camera)
{
    engine::UiSystem& ui = engine::UiSystem::For(_engine);
    engine::TextSettings settings;
    settings.fontSize = kLayoutPixels;
    settings.bold = true;
    settings.richText = false;
    settings.wrap = false;
    settings.color = text.color;
    engine::LayoutText(ui.Atlas(), text.text, settings, {0.0f, 0.0f}, _layout);
    const engine::TextLayoutResult& layout = _layout;
    if (layout.quads.empty())
    {
        return;
    }
    const engine::Node& node = text.GetNode();
    // World units per layout pixel. A font size of 0.96 at scale 1 gives 0.96 / 48 = 0.02, so a
    // glyph 24 pixels wide becomes 0.48 units wide.
    float unit = text.fontSize * node.LossyScale().y / kLayoutPixels;
    glm::vec3 anchor = node.Position();
    anchor += glm::normalize(camera.position - anchor) * kLift;
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();
    glm::vec2 centre = layout.offset + layout.size * 0.5f;

    int page = layout.quads.front().page;
    _glyphs.clear();
    // Reads the page by reference, so it must run before the page changes, or the batch would be
    // drawn with the next page's texture.
    auto flush = [&]
    {
        if (!_glyphs.empty())
        {
            renderer.DrawBillboards(_glyphs, ui.AtlasTexture(renderer, page), engine::BlendMode::Alpha, node.Layer());
            _glyphs.clear();
        }
    };
    for (const engine::GlyphQuad& quad : layout.quads)
    {
        if (quad.page != page)
        {
            flush();
            page = quad.page;
        }
        // The glyph's middle relative to the text's middle. Layout y grows downward, hence the
        // minus on the up vector below.
        glm::vec2 at = (quad.position + quad.size * 0.5f - centre) * unit;
        engine::Billboard glyph;
        glyph.position = anchor + right * at.x - up * at.y;
        glyph.size = quad.size * unit;
        glyph.color = quad.color;
        // From two corners to corner and size: (0.25, 0.5, 0.5, 0.75) becomes (0.25, 0.5, 0.25,
        // 0.25).
        glyph.uv = {quad.uv.x, quad.uv.y, quad.uv.z - quad.uv.x, quad.uv.w - quad.uv.y};
        _glyphs.push_back(glyph);
    }
    flush();
}
} // namespace Dravik::View
