/*
 * Turns text into positioned glyph quads in stages. Characters flattens the text into one array
 * with a face, size and color per character; BreakLines splits that array into lines and sets pen
 * positions in whole pixels; LayoutText then aligns the lines and emits quads. FitSize runs
 * BreakLines repeatedly to find a size before the final pass. MeasureText stops after line
 * breaking, so it needs no quads. The stages share per-thread buffers and refer to characters by
 * their index in the array.
 */
#include "engine/text/text_layout.h"

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

#include <algorithm>
#include <cmath>

namespace engine
{
namespace
{
struct Char
{
    char32_t codePoint;
    FontFace face;
    float size; // before best-fit scaling
    glm::vec4 color;
};

// A half-open range of character indices. The space or "\n" that a line was broken at belongs to
// neither neighbour.
struct Line
{
    size_t begin = 0;
    size_t end = 0; // one past the last character drawn on the line
    int width = 0;
    FontMetrics metrics;
};

struct Lines
{
    std::vector<Line> lines;
    std::vector<int> penX;    // per character, from its line's start
    std::vector<int> advance; // per character
    int width = 0;
    float height = 0.0f;
};

// The buffers of one layout, kept from layout to layout on each thread so that laying out again allocates
// nothing once they have grown to the longest text.
struct Scratch
{
    RichTextReader reader;
    std::vector<Char> chars;
    Lines probe; // the sizes best fit tries
    Lines lines; // the layout drawn
};

// LayoutText and MeasureText overwrite the same buffers, so neither may run inside the other on
// one thread, and no reference into them may outlive the call.
Scratch& ThreadScratch()
{
    thread_local Scratch scratch;
    return scratch;
}

void Characters(std::string_view text, const TextSettings& settings, RichTextReader& reader, std::vector<Char>& chars)
{
    chars.clear();
    const FontFace plainFace = settings.bold ? FontFace::Bold : FontFace::Regular;
    auto append = [&](std::string_view part, FontFace face, float size, const glm::vec4& color)
    {
        size_t offset = 0;
        while (offset < part.size())
        {
            // The decoder moves offset by at least one byte even on malformed input, so this loop
            // ends.
            chars.push_back(Char{DecodeUtf8At(part, offset), face, size, color});
        }
    };
    if (!settings.richText)
    {
        append(text, plainFace, settings.fontSize, settings.color);
        return;
    }
    for (const RichTextSpan& span : reader.Read(text))
    {
        glm::vec4 color = settings.color;
        if (span.color)
        {
            // Multiplying alpha lets a fade of the whole label reach tagged text too: a tag alpha
            // of 0.5 under a label alpha of 0.5 draws at 0.25.
            color = glm::vec4(span.color->r, span.color->g, span.color->b, span.color->a * settings.color.a);
        }
        // A span can add bold but not remove it: without its own bold it takes the label's face.
        append(span.text, span.bold ? FontFace::Bold : plainFace, span.size.value_or(settings.fontSize), color);
    }
}

// Measuring, kerning and drawing all get their pixel size here; if they differed, glyphs would not
// match their pen positions.
int SizeOf(const Char& c, float scale) { return GlyphAtlas::PixelSize(c.size * scale); }

// Lets a line with mixed faces or sizes make room for its largest. Descent takes the minimum
// because values below the baseline are negative.
void Merge(FontMetrics& into, const FontMetrics& metrics)
{
    into.ascent = std::max(into.ascent, metrics.ascent);
    into.descent = std::min(into.descent, metrics.descent);
    into.lineHeight = std::max(into.lineHeight, metrics.lineHeight);
}

// Greedy line breaking: a line ends at "\n", or before the first character that passes maxWidth, going back
// to the last space on the line when there is one.
void BreakLines(GlyphAtlas& atlas, const std::vector<Char>& chars, float scale, float maxWidth, bool wrap,
                const TextSettings& settings, Lines& out)
{
    out.lines.clear();
    out.width = 0;
    out.height = 0.0f;
    out.penX.assign(chars.size(), 0);
    out.advance.assign(chars.size(), 0);
    std::vector<int>& advance = out.advance;
    const bool wrapping = wrap && maxWidth > 0.0f;

    auto lineWidth = [&](size_t begin, size_t end)
    {
        int width = 0;
        for (size_t i = begin; i < end; ++i)
        {
            // Spaces do not count at the end of a line, so they neither shift centered or
            // right-aligned text nor make it fail to fit. Spaces before a visible character still
            // count through its pen position.
            if (chars[i].codePoint != U' ')
            {
                width = std::max(width, out.penX[i] + advance[i]);
            }
        }
        return width;
    };
    auto close = [&](size_t begin, size_t end, float fallbackSize, FontFace fallbackFace)
    {
        Line line;
        line.begin = begin;
        line.end = end;
        line.width = lineWidth(begin, end);
        for (size_t i = begin; i < end; ++i)
        {
            Merge(line.metrics, atlas.Metrics(chars[i].face, SizeOf(chars[i], scale)));
        }
        // An empty line has no characters to merge, so the caller's size and face give it a
        // height; blank lines between paragraphs depend on this.
        if (begin == end)
        {
            line.metrics = atlas.Metrics(fallbackFace, GlyphAtlas::PixelSize(fallbackSize * scale));
        }
        out.lines.push_back(line);
    };
    // Needs i > 0. Pairs that differ in face or pixel size get no kerning, since a kerning value
    // belongs to one font at one size.
    auto kerning = [&](size_t i)
    {
        const Char& previous = chars[i - 1];
        const Char& c = chars[i];
        const int size = SizeOf(c, scale);
        return previous.face == c.face && SizeOf(previous, scale) == size
                   ? atlas.Kerning(c.face, size, previous.codePoint, c.codePoint)
                   : 0;
    };
    // Pen positions from `begin` up to `end`; returns the pen after the last one.
    auto place = [&](size_t begin, size_t end)
    {
        int pen = 0;
        for (size_t i = begin; i < end; ++i)
        {
            // The first character starts at 0 without kerning, because its predecessor is on
            // another line. That is why characters moved to a new line must be placed again.
            out.penX[i] = pen + (i > begin ? kerning(i) : 0);
            pen = out.penX[i] + advance[i];
        }
        return pen;
    };

    const FontFace plainFace = settings.bold ? FontFace::Bold : FontFace::Regular;
    size_t start = 0;
    size_t lastSpace = SIZE_MAX;
    int pen = 0;
    for (size_t i = 0; i < chars.size(); ++i)
    {
        const Char& c = chars[i];
        if (c.codePoint == U'\n')
        {
            close(start, i, c.size, c.face);
            start = i + 1;
            lastSpace = SIZE_MAX;
            pen = 0;
            continue;
        }
        advance[i] = atlas.Measure(c.face, SizeOf(c, scale), c.codePoint).advance;
        out.penX[i] = i > start ? pen + kerning(i) : 0;
        pen = out.penX[i] + advance[i];
        // A space never causes a break, so it may hang past the edge. The i > start test keeps at
        // least one character on each line, even one wider than maxWidth, so breaking always
        // advances.
        if (wrapping && c.codePoint != U' ' && i > start && static_cast<float>(pen) > maxWidth)
        {
            // With 10-pixel characters, no kerning and maxWidth 45, "aa bb" reaches 50 at its last
            // "b": the line closes as "aa", start moves to index 3 and the pen becomes 20. A space
            // at the very start is not used, as it would leave an empty line.
            if (lastSpace != SIZE_MAX && lastSpace > start)
            {
                close(start, lastSpace, c.size, c.face);
                start = lastSpace + 1;
                lastSpace = SIZE_MAX;
                pen = place(start, i + 1);
            }
            // Tested again because the word moved down may itself be too wide. The character at i
            // then opens the next line.
            if (i > start && static_cast<float>(pen) > maxWidth)
            {
                close(start, i, c.size, c.face);
                start = i;
                pen = place(start, i + 1);
            }
        }
        if (c.codePoint == U' ')
        {
            lastSpace = i;
        }
    }
    const float lastSize = chars.empty() ? settings.fontSize : chars.back().size;
    const FontFace lastFace = chars.empty() ? plainFace : chars.back().face;
    // Text ending in "\n" gets a last empty line here, while empty text has no lines and a height
    // of 0.
    if (!chars.empty())
    {
        close(start, chars.size(), lastSize, lastFace);
    }

    float top = 0.0f;
    for (size_t i = 0; i < out.lines.size(); ++i)
    {
        const Line& line = out.lines[i];
        out.width = std::max(out.width, line.width);
        // Spacing applies between lines, not after the last: two lines of height 20 at spacing 1.5
        // give 30 + 20 = 50.
        out.height = top + static_cast<float>(line.metrics.lineHeight);
        top += static_cast<float>(line.metrics.lineHeight) * settings.lineSpacing;
    }
}

bool Fits(const Lines& lines, glm::vec2 rectSize)
{
    return static_cast<float>(lines.width) <= rectSize.x && lines.height <= rectSize.y;
}

// The largest whole size in [low, high] whose layout fits; `low` when none does.
int FitSize(GlyphAtlas& atlas, const std::vector<Char>& chars, const TextSettings& settings, glm::vec2 rectSize,
            int low, int high, Lines& probe)
{
    auto fits = [&](int size)
    {
        // Spans with their own size scale along with the rest: trying 18 for a fontSize of 24
        // gives 0.75, so a span of 32 is tried at 24. Needs fontSize above 0, which LayoutText
        // checks first.
        const float scale = static_cast<float>(size) / settings.fontSize;
        BreakLines(atlas, chars, scale, rectSize.x, settings.wrap, settings, probe);
        return Fits(probe, rectSize);
    };
    if (fits(high))
    {
        return high;
    }
    // Invariant: `low` fits or is the floor, `high` does not fit.
    while (high - low > 1)
    {
        // From 10 to 40 with 17 the largest that fits, the sizes tried after 40 are 25, 17, 21, 19
        // and 18, and 17 is returned.
        const int middle = low + (high - low) / 2;
        if (fits(middle))
        {
            low = middle;
        }
        else
        {
            high = middle;
        }
    }
    return low;
}
} // namespace

TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 rectSize)
{
    TextLayoutResult result;
    LayoutText(atlas, text, settings, rectSize, result);
    return result;
}

void LayoutText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 rectSize,
                TextLayoutResult& result)
{
    result.quads.clear();
    result.offset = glm::vec2(0.0f);
    result.size = glm::vec2(0.0f);
    result.fontSize = 0.0f;
    result.lineCount = 0;
    // Written as a negation so that NaN is turned away too; the scale below divides by fontSize.
    if (!(settings.fontSize > 0.0f))
    {
        return;
    }
    Scratch& scratch = ThreadScratch();
    std::vector<Char>& chars = scratch.chars;
    Characters(text, settings, scratch.reader, chars);
    float drawnSize = settings.fontSize;
    if (settings.overflow != TextOverflow::Overflow && !chars.empty())
    {
        const float upper = settings.overflow == TextOverflow::BestFit ? settings.maxSize : settings.fontSize;
        // The minimum keeps low from passing high: minSize 10 with a fontSize of 8 under
        // ShrinkToFit searches only 8.
        const int low = GlyphAtlas::PixelSize(std::min(settings.minSize, upper));
        const int high = GlyphAtlas::PixelSize(upper);
        drawnSize = static_cast<float>(FitSize(atlas, chars, settings, rectSize, low, high, scratch.probe));
    }
    const float scale = drawnSize / settings.fontSize;
    Lines& lines = scratch.lines;
    // Lines are broken again at the chosen size, since the probe holds whichever size was tried
    // last.
    BreakLines(atlas, chars, scale, rectSize.x, settings.wrap, settings, lines);

    result.fontSize = drawnSize;
    result.lineCount = static_cast<int>(lines.lines.size());
    result.size = glm::vec2(static_cast<float>(lines.width), lines.height);
    float blockTop = 0.0f;
    if (settings.vertical == VerticalAlignment::Middle)
    {
        blockTop = std::round((rectSize.y - lines.height) * 0.5f);
    }
    else if (settings.vertical == VerticalAlignment::Bottom)
    {
        blockTop = rectSize.y - lines.height;
    }
    result.offset.y = blockTop;
    // Starts at the right edge so that the loop can lower it to the leftmost line's start.
    result.offset.x = rectSize.x;

    float top = blockTop;
    for (const Line& line : lines.lines)
    {
        float left = 0.0f;
        if (settings.horizontal == HorizontalAlignment::Center)
        {
            // Rounding keeps glyphs on whole pixels. A line wider than the rectangle gets a
            // negative left and sticks out on both sides: 140 in 100 starts at -20.
            left = std::round((rectSize.x - static_cast<float>(line.width)) * 0.5f);
        }
        else if (settings.horizontal == HorizontalAlignment::Right)
        {
            left = rectSize.x - static_cast<float>(line.width);
        }
        result.offset.x = std::min(result.offset.x, left);
        // Fractional line spacing can leave top between pixels, so the baseline is rounded while
        // top keeps its fraction and errors do not add up.
        const float baseline = std::round(top + static_cast<float>(line.metrics.ascent));
        for (size_t i = line.begin; i < line.end; ++i)
        {
            const Char& c = chars[i];
            const AtlasGlyph& glyph = atlas.Glyph(c.face, SizeOf(c, scale), c.codePoint);
            // Skipping the quad leaves the gap intact, because pen positions were already fixed by
            // BreakLines.
            if (glyph.page < 0)
            {
                continue;
            }
            GlyphQuad quad;
            // bearingY is measured up from the baseline while y grows downward, hence the
            // subtraction.
            quad.position = glm::vec2(left + static_cast<float>(lines.penX[i] + glyph.metrics.bearingX),
                                      baseline - static_cast<float>(glyph.metrics.bearingY));
            quad.size = glm::vec2(static_cast<float>(glyph.metrics.width), static_cast<float>(glyph.metrics.height));
            quad.uv = glyph.uv;
            quad.color = c.color;
            quad.page = glyph.page;
            result.quads.push_back(quad);
        }
        top += static_cast<float>(line.metrics.lineHeight) * settings.lineSpacing;
    }
    if (lines.lines.empty())
    {
        result.offset.x = 0.0f;
    }
}

glm::vec2 MeasureText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, float wrapWidth)
{
    if (!(settings.fontSize > 0.0f))
    {
        return glm::vec2(0.0f);
    }
    Scratch& scratch = ThreadScratch();
    Characters(text, settings, scratch.reader, scratch.chars);
    // Scale 1 measures at the set size, whatever the overflow mode.
    BreakLines(atlas, scratch.chars, 1.0f, wrapWidth, settings.wrap, settings, scratch.lines);
    return glm::vec2(static_cast<float>(scratch.lines.width), scratch.lines.height);
}
} // namespace engine
