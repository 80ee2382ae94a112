// Where glyph shapes come from: the SDL_ttf fonts in a real run, a fixed-metric font in headless tests.
// Sizes are whole pixels; the atlas rounds requests before asking.
#pragma once

#include <cstdint>
#include <vector>

namespace engine
{
enum class FontFace : uint8_t
{
    Regular,
    Bold,
};

// Vertical metrics of one face at one size, in pixels; descent is negative (below the baseline).
struct FontMetrics
{
    int ascent = 0;
    int descent = 0;
    int lineHeight = 0; // distance from one baseline to the next at line spacing 1
};

// Placement of one glyph relative to the pen on the baseline, y up: the bitmap's left edge is at
// pen + bearingX, its top edge bearingY above the baseline.
struct GlyphMetrics
{
    int advance = 0;
    int bearingX = 0;
    int bearingY = 0;
    int width = 0;
    int height = 0;
};

struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha; // width * height coverage values, rows top to bottom
};

class GlyphSource
{
public:
    virtual ~GlyphSource() = default;

    virtual FontMetrics Metrics(FontFace face, int pixelSize) = 0;
    virtual GlyphMetrics Glyph(FontFace face, int pixelSize, char32_t codePoint) = 0;
    // Coverage of exactly GlyphMetrics' width x height; empty when the glyph has no ink.
    virtual GlyphBitmap Rasterize(FontFace face, int pixelSize, char32_t codePoint) = 0;
    // Adjustment added to the advance of `previous` when `next` follows it; 0 across fonts.
    virtual int Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next) = 0;
};
} // namespace engine
