/*
 * Computes all metrics from the pixel size by integer arithmetic, and fills each bitmap from those
 * same metrics, so box and coverage agree in size.
 */
#include "engine/text/null/fixed_glyph_source.h"

#include <algorithm>

namespace engine
{
FontMetrics FixedGlyphSource::Metrics(FontFace /*face*/, int pixelSize)
{
    // Size 16 gives ascent 12, descent -4 and line height 16.
    return FontMetrics{pixelSize * 3 / 4, -(pixelSize / 4), pixelSize};
}

GlyphMetrics FixedGlyphSource::Glyph(FontFace face, int pixelSize, char32_t codePoint)
{
    GlyphMetrics glyph;
    if (codePoint == U' ')
    {
        glyph.advance = pixelSize / 4;
        return glyph;
    }
    // Control characters that only steer layout take no room and have no ink.
    if (codePoint == U'\n' || codePoint == U'\t')
    {
        return glyph;
    }
    // At size 16, a regular letter advances 8 and has a 6 x 8 box; bold advances 9 with width 7.
    // The lower limits of 1 keep tiny sizes from producing an empty or negative box.
    glyph.advance =
        (codePoint >= 0xF000 && codePoint <= 0xF2EE ? pixelSize : pixelSize / 2) + (face == FontFace::Bold ? 1 : 0);
    glyph.bearingX = 1;
    glyph.width = std::max(glyph.advance - 2, 1);
    glyph.height = std::max(pixelSize / 2, 1);
    glyph.bearingY = glyph.height;
    return glyph;
}

GlyphBitmap FixedGlyphSource::Rasterize(FontFace face, int pixelSize, char32_t codePoint)
{
    const GlyphMetrics glyph = Glyph(face, pixelSize, codePoint);
    GlyphBitmap bitmap;
    bitmap.width = glyph.width;
    bitmap.height = glyph.height;
    bitmap.alpha.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 255);
    return bitmap;
}

int FixedGlyphSource::Kerning(FontFace /*face*/, int /*pixelSize*/, char32_t previous, char32_t next)
{
    return previous == U'A' && next == U'V' ? -2 : 0;
}
} // namespace engine
