/*
 * Text is laid out in screen pixels and its glyphs are converted back to canvas units for drawing.
 * Setters only store values; LayoutIn passes the scaled settings and pixel size to _block just
 * before asking for the layout. Opacity stays out of that and is multiplied in by Populate.
 */
#include "engine/ui/label.h"

#include "engine/ui/ui_draw_context.h"

#include <cmath>

namespace engine
{
Label::Label() { SetRaycastTarget(false); }

void Label::SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical)
{
    _settings.horizontal = horizontal;
    _settings.vertical = vertical;
}

void Label::SetBestFit(bool on, float minSize, float maxSize)
{
    // Turning best fit off selects Overflow, whatever mode was set before.
    _settings.overflow = on ? TextOverflow::BestFit : TextOverflow::Overflow;
    _settings.minSize = minSize;
    _settings.maxSize = maxSize;
}

TextSettings Label::ScaledSettings(float pixelScale) const
{
    TextSettings scaled = _settings;
    scaled.fontSize *= pixelScale;
    scaled.minSize *= pixelScale;
    scaled.maxSize *= pixelScale;
    // Alpha is applied when drawing, so fades leave the layout alone.
    Color c = DrawColor();
    scaled.color = {c.r, c.g, c.b, 1.0f};
    return scaled;
}

const TextLayoutResult& Label::Layout(GlyphAtlas& atlas, float pixelScale)
{
    return LayoutIn(atlas, pixelScale, GetRectTransform().Size());
}

const TextLayoutResult& Label::LayoutIn(GlyphAtlas& atlas, float pixelScale, glm::vec2 rectSize)
{
    // The negated comparison catches NaN along with zero and negative scales.
    if (!(pixelScale > 0.0f))
    {
        pixelScale = 1.0f;
    }
    _block.SetSettings(ScaledSettings(pixelScale));
    glm::vec2 size = rectSize * pixelScale;
    // Whole pixels keep tiny float differences in the rectangle from reaching the block as a new
    // size.
    _block.SetRectSize({std::round(size.x), std::round(size.y)});
    return _block.Layout(atlas);
}

glm::vec2 Label::PreferredSize(GlyphAtlas& atlas)
{
    TextSettings plain = _settings;
    // The settings are passed unscaled, so the result is in canvas units; only a wrapping label
    // passes its width.
    return MeasureText(atlas, _block.Text(), plain, plain.wrap ? GetRectTransform().Size().x : 0.0f);
}

void Label::Populate(UiDrawContext& context, const RectTransform::Frame& frame, float alpha, std::vector<Quad2D>& out)
{
    GlyphAtlas* atlas = context.Atlas();
    if (atlas == nullptr || _block.Text().empty())
    {
        return;
    }
    float scale = context.PixelScale();
    const TextLayoutResult& layout = LayoutIn(*atlas, scale, {frame.rect.width, frame.rect.height});
    float top = frame.rect.y + frame.rect.height;
    float opacity = DrawColor().a * alpha;
    for (const GlyphQuad& glyph : layout.quads)
    {
        Quad2D quad;
        // Glyph positions run down from the top while the rectangle's y runs up, so the glyph's
        // lower edge is subtracted from the top: at scale 2, y 10 and height 20 put it 15 units
        // below.
        quad.rect = {frame.rect.x + glyph.position.x / scale, top - (glyph.position.y + glyph.size.y) / scale,
                     glyph.size.x / scale, glyph.size.y / scale};
        quad.transform = frame.toScreen;
        quad.color = {glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * opacity};
        quad.texture = context.AtlasTexture(glyph.page);
        // The glyph stores two opposite corners, while the quad takes a corner and an extent.
        quad.uv = {glyph.uv.x, glyph.uv.y, glyph.uv.z - glyph.uv.x, glyph.uv.w - glyph.uv.y};
        out.push_back(quad);
    }
}
} // namespace engine
