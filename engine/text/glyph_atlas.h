// The glyph cache of all text: metrics per (face, pixel size, code point), and coverage bitmaps packed into
// alpha pages. A glyph is rasterized once, when a layout first needs its pixels; measuring never rasterizes.
// The renderer uploads each page's dirty rectangle when the page's version moved, then clears it.
#pragma once

#include "engine/text/glyph_source.h"
#include "engine/text/shelf_packer.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine
{
struct AtlasGlyph
{
    GlyphMetrics metrics;
    int page = -1; // -1: nothing to draw (a space, or a glyph that does not fit a page)
    AtlasRect rect;
    glm::vec4 uv{0.0f}; // u0, v0 (top left), u1, v1 (bottom right), 0..1 over the page
};

struct AtlasPage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // one coverage byte per pixel, rows top to bottom
    AtlasRect dirty;             // changed since the last ClearDirty; empty when nothing changed
    uint64_t version = 0;        // moves on every change
};

class GlyphAtlas
{
public:
    explicit GlyphAtlas(GlyphSource& source, int pageSize = 1024);
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The whole-pixel size a requested size is drawn at; keeps the set of cached sizes small.
    static int PixelSize(float requested);

    const FontMetrics& Metrics(FontFace face, int pixelSize);
    // Metrics only; never rasterizes.
    const GlyphMetrics& Measure(FontFace face, int pixelSize, char32_t codePoint);
    // Rasterizes and packs on first use. The reference stays valid for the atlas' lifetime.
    const AtlasGlyph& Glyph(FontFace face, int pixelSize, char32_t codePoint);
    int Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next);

    size_t PageCount() const { return _pages.size(); }
    const AtlasPage& Page(size_t index) const;
    void ClearDirty(size_t index);

    // Glyph bitmaps made since the atlas was created: a text change that costs more than its new glyphs
    // shows here.
    uint64_t RasterizedCount() const { return _rasterized; }
    // Different for every atlas made in the process, even one made where a destroyed one stood: a layout kept
    // from another atlas holds its glyph rectangles, not this one's.
    uint64_t Serial() const { return _serial; }

private:
    uint64_t _serial;
    struct Entry
    {
        AtlasGlyph glyph;
        bool rasterized = false;
    };

    Entry& Find(FontFace face, int pixelSize, char32_t codePoint);
    void Place(Entry& entry, const GlyphBitmap& bitmap);

    GlyphSource& _source;
    int _pageSize;
    std::unordered_map<uint64_t, Entry> _glyphs;
    std::unordered_map<uint32_t, FontMetrics> _fonts;
    std::vector<AtlasPage> _pages;
    std::vector<ShelfPacker> _packers;
    uint64_t _rasterized = 0;
};
} // namespace engine
