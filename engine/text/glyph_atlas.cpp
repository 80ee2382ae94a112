/*
 * Caches font metrics, glyph metrics and glyph bitmaps from a GlyphSource, filling each on first
 * use. Measure needs only metrics, so layout costs no atlas space; Glyph also rasterizes and has
 * Place copy the bitmap into a page. Each page has a packer at the same index and collects a dirty
 * rectangle and a version, which a texture upload can follow before calling ClearDirty.
 */
#include "engine/text/glyph_atlas.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace engine
{
namespace
{
constexpr int kMaxPixelSize = 1024;

// The face takes the lowest bit, so its value must be 0 or 1; size 24 with face 1 gives 49. A
// third face would collide with the next size.
uint32_t FontKey(FontFace face, int pixelSize)
{
    return static_cast<uint32_t>(pixelSize) << 1 | static_cast<uint32_t>(face);
}
} // namespace

namespace
{
uint64_t NextSerial()
{
    // Relaxed order is enough because only uniqueness matters. Counting starts at 1, which leaves
    // 0 free to mean no atlas.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace

GlyphAtlas::GlyphAtlas(GlyphSource& source, int pageSize)
    : _serial(NextSerial()), _source(source), _pageSize(pageSize)
{
    if (pageSize < 16)
    {
        throw InvalidArgumentError("Glyph atlas page size must be at least 16 pixels");
    }
}

int GlyphAtlas::PixelSize(float requested)
{
    // Written as a negation so that NaN also ends up at 1. Larger requests are rounded and capped:
    // 23.6 becomes 24 and 5000 becomes 1024.
    if (!(requested >= 1.0f))
    {
        return 1;
    }
    return std::min(static_cast<int>(std::lround(requested)), kMaxPixelSize);
}

const FontMetrics& GlyphAtlas::Metrics(FontFace face, int pixelSize)
{
    const uint32_t key = FontKey(face, pixelSize);
    auto found = _fonts.find(key);
    if (found == _fonts.end())
    {
        found = _fonts.emplace(key, _source.Metrics(face, pixelSize)).first;
    }
    return found->second;
}

GlyphAtlas::Entry& GlyphAtlas::Find(FontFace face, int pixelSize, char32_t codePoint)
{
    // The font key fills the upper 32 bits and the code point the lower 32, so different glyphs
    // cannot share a key.
    const uint64_t key = static_cast<uint64_t>(FontKey(face, pixelSize)) << 32 | codePoint;
    auto found = _glyphs.find(key);
    if (found == _glyphs.end())
    {
        Entry entry;
        entry.glyph.metrics = _source.Glyph(face, pixelSize, codePoint);
        found = _glyphs.emplace(key, entry).first;
    }
    return found->second;
}

const GlyphMetrics& GlyphAtlas::Measure(FontFace face, int pixelSize, char32_t codePoint)
{
    return Find(face, pixelSize, codePoint).glyph.metrics;
}

const AtlasGlyph& GlyphAtlas::Glyph(FontFace face, int pixelSize, char32_t codePoint)
{
    Entry& entry = Find(face, pixelSize, codePoint);
    if (!entry.rasterized)
    {
        // Set before the attempt, so a glyph that is empty or fails to fit is not rasterized again
        // on each request.
        entry.rasterized = true;
        if (entry.glyph.metrics.width > 0 && entry.glyph.metrics.height > 0)
        {
            ++_rasterized;
            Place(entry, _source.Rasterize(face, pixelSize, codePoint));
        }
    }
    return entry.glyph;
}

void GlyphAtlas::Place(Entry& entry, const GlyphBitmap& bitmap)
{
    // The copy below reads width times height bytes, so a bitmap whose buffer has another size is
    // dropped.
    if (bitmap.width <= 0 || bitmap.height <= 0 ||
        bitmap.alpha.size() != static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height))
    {
        return;
    }
    std::optional<AtlasRect> rect;
    size_t page = 0;
    // The step runs once more after a successful insert, so page ends one past the page that took
    // the glyph: a hit in page 0 leaves 1. The new-page branch follows the same convention, and
    // the decrement after it corrects both.
    for (; page < _packers.size() && !rect; ++page)
    {
        rect = _packers[page].Insert(bitmap.width, bitmap.height);
    }
    if (!rect)
    {
        // The new packer is tried before anything is stored, so an oversized glyph adds no empty
        // page.
        ShelfPacker packer(_pageSize, _pageSize);
        rect = packer.Insert(bitmap.width, bitmap.height);
        if (!rect)
        {
            Log::Warning("Glyph of " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) +
                         " pixels is larger than an atlas page; it is not drawn");
            return;
        }
        _packers.push_back(packer);
        AtlasPage fresh;
        fresh.width = _pageSize;
        fresh.height = _pageSize;
        fresh.pixels.assign(static_cast<size_t>(_pageSize) * static_cast<size_t>(_pageSize), 0);
        _pages.push_back(std::move(fresh));
        page = _pages.size();
    }
    --page;
    AtlasPage& target = _pages[page];
    // Copied row by row because a page row is usually wider than the bitmap's.
    for (int y = 0; y < bitmap.height; ++y)
    {
        std::copy_n(bitmap.alpha.begin() + static_cast<ptrdiff_t>(y) * bitmap.width, bitmap.width,
                    target.pixels.begin() + static_cast<ptrdiff_t>(rect->y + y) * target.width + rect->x);
    }
    // Merged with the area still waiting, so several glyphs placed before an upload are all
    // covered.
    target.dirty = Union(target.dirty, *rect);
    ++target.version;

    AtlasGlyph& glyph = entry.glyph;
    glyph.page = static_cast<int>(page);
    glyph.rect = *rect;
    // The bitmap's real size replaces the measured one, keeping the drawn quad in step with the
    // atlas rectangle.
    glyph.metrics.width = bitmap.width;
    glyph.metrics.height = bitmap.height;
    const float w = static_cast<float>(target.width);
    const float h = static_cast<float>(target.height);
    // Left, top, right and bottom as fractions of the page. A glyph 16 wide at x 32 in a 512 page
    // spans 0.0625 to 0.09375.
    glyph.uv = glm::vec4(static_cast<float>(rect->x) / w, static_cast<float>(rect->y) / h,
                         static_cast<float>(rect->x + rect->width) / w, static_cast<float>(rect->y + rect->height) / h);
}

int GlyphAtlas::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next)
{
    return _source.Kerning(face, pixelSize, previous, next);
}

const AtlasPage& GlyphAtlas::Page(size_t index) const
{
    if (index >= _pages.size())
    {
        throw OutOfRangeError("Glyph atlas page index out of range");
    }
    return _pages[index];
}

void GlyphAtlas::ClearDirty(size_t index)
{
    if (index >= _pages.size())
    {
        throw OutOfRangeError("Glyph atlas page index out of range");
    }
    // Resets only the rectangle; the version keeps counting.
    _pages[index].dirty = AtlasRect{};
}
} // namespace engine
