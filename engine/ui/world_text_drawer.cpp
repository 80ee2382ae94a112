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
    settings.wrap = false;
    settings.horizontal = HorizontalAlignment::Center;
    settings.vertical = VerticalAlignment::Middle;
    // A rectangle of no size: centring puts the block's middle at the origin.
    TextLayoutResult layout = LayoutText(atlas, text.text, settings, {0.0f, 0.0f});
    if (layout.quads.empty() || layout.lineCount <= 0)
    {
        return;
    }
    const Node& node = text.GetNode();
    float lineHeight = layout.size.y / static_cast<float>(layout.lineCount);
    if (!(lineHeight > 0.0f))
    {
        return;
    }
    float unitsPerPixel = text.fontSize * node.LossyScale().y / lineHeight;
    glm::vec3 origin = node.Position();
    glm::vec3 right = camera.Right();
    glm::vec3 up = camera.Up();

    std::vector<GlyphQuad> quads = layout.quads;
    std::stable_sort(quads.begin(), quads.end(),
                     [](const GlyphQuad& a, const GlyphQuad& b) { return a.page < b.page; });
    std::vector<Billboard> run;
    for (std::size_t i = 0; i < quads.size();)
    {
        int page = quads[i].page;
        run.clear();
        for (; i < quads.size() && quads[i].page == page; ++i)
        {
            const GlyphQuad& q = quads[i];
            glm::vec2 centre = q.position + q.size * 0.5f; // pixels, y down
            Billboard b;
            b.position = origin + right * (centre.x * unitsPerPixel) - up * (centre.y * unitsPerPixel);
            b.size = q.size * unitsPerPixel;
            b.color = q.color;
            b.uv = {q.uv.x, q.uv.y, q.uv.z - q.uv.x, q.uv.w - q.uv.y};
            run.push_back(b);
        }
        renderer.DrawBillboards(run, ui.AtlasTexture(renderer, page), BlendMode::Alpha, node.Layer());
    }
}
} // namespace engine
