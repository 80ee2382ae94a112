/*
 * Turns a label into camera-facing quads in three steps: lay the text out in pixels around the
 * origin, group the glyphs by atlas page, then convert each glyph to world units and submit one
 * batch per page. The layout, the grouped glyphs and the batch live in buffers reused by later
 * calls on the same thread, so their contents matter only within one call.
 */
#include "engine/ui/world_text_drawer.h"

#include "engine/core/node.h"
#include "engine/render/billboard.h"
#include "engine/render/perspective_camera.h"
#include "engine/render/renderer.h"
#include "engine/render/scene/world_text.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <vector>

namespace engine
{
void WorldTextDrawer::Draw(UiSystem& ui, Renderer& renderer, const WorldText& text, const PerspectiveCamera& camera)
{
    GlyphAtlas& atlas = ui.Atlas();
    TextSettings settings;
    settings.fontSize = kRasterSize;
    settings.color = text.color;
    // The layout rectangle has no width, so wrapping would leave no room for a line.
    settings.wrap = false;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    // Kept from label to label on each thread: drawing allocates nothing in steady frames.
    struct Buffers
    {
        TextLayoutResult layout;
        std::vector<GlyphQuad> quads;
        std::vector<Billboard> run;
    };
    thread_local Buffers buffers;
    // A rectangle of no size: centring puts the block's middle at the origin.
    TextLayoutResult& layout = buffers.layout;
    LayoutText(atlas, text.text, settings, {0.0f, 0.0f}, layout);
    // Past this point the first quad can be read and the line count can be divided by.
    if (layout.quads.empty() || layout.lineCount <= 0)
    {
        return;
    }
    const Node& node = text.GetNode();
    float lineHeight = layout.size.y / static_cast<float>(layout.lineCount);
    // Written as a negation so that NaN is turned away along with zero and negative heights.
    if (!(lineHeight > 0.0f))
    {
        return;
    }
    float unitsPerPixel = text.fontSize * node.LossyScale().y / lineHeight;
    glm::vec3 origin = node.Position();
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();

    // Grouped by page, in layout order within a page, as a stable sort by page would (without its buffer).
    std::vector<GlyphQuad>& quads = buffers.quads;
    quads.clear();
    int current = layout.quads.front().page;
    for (const GlyphQuad& q : layout.quads)
    {
        current = std::min(current, q.page);
    }
    // Each pass copies the glyphs of one page and finds the next higher page in use. Pages 2, 0,
    // 2, 5 take three passes, for 0, 2 and 5; the last finds nothing higher and ends the loop.
    for (bool more = true; more;)
    {
        more = false;
        int next = current;
        for (const GlyphQuad& q : layout.quads)
        {
            if (q.page == current)
            {
                quads.push_back(q);
            }
            else if (q.page > current && (!more || q.page < next))
            {
                next = q.page;
                more = true;
            }
        }
        current = next;
    }
    std::vector<Billboard>& run = buffers.run;
    for (std::size_t i = 0; i < quads.size();)
    {
        int page = quads[i].page;
        run.clear();
        for (; i < quads.size() && quads[i].page == page; ++i)
        {
            const GlyphQuad& q = quads[i];
            glm::vec2 centre = q.position + q.size * 0.5f; // pixels, y down
            Billboard b;
            // Up is subtracted because layout y grows downward: a centre at y = -20 ends above the
            // node.
            b.position = origin + right * (centre.x * unitsPerPixel) - up * (centre.y * unitsPerPixel);
            b.size = q.size * unitsPerPixel;
            b.color = q.color;
            // The glyph holds two corners, the billboard a corner and a size: (0.25, 0.5, 0.5,
            // 0.75) becomes (0.25, 0.5, 0.25, 0.25).
            b.uv = {q.uv.x, q.uv.y, q.uv.z - q.uv.x, q.uv.w - q.uv.y};
            run.push_back(b);
        }
        // A call takes one texture, hence the grouping. The texture is requested after layout so
        // that it includes glyphs the layout added to the page.
        renderer.DrawBillboards(run, ui.AtlasTexture(renderer, page), BlendMode::Alpha, node.Layer());
    }
}
} // namespace engine
