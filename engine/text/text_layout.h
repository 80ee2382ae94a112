// Lays text out in a label's rectangle: rich-text runs, wrapping at spaces (overlong words break anywhere),
// alignment, line spacing and best fit. The output is CPU-side glyph quads; the renderer draws them with the
// atlas page they name. Coordinates are pixels in the rectangle, origin at its top-left corner, y down.
#pragma once

#include "engine/text/glyph_atlas.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace engine
{
enum class HorizontalAlignment : uint8_t
{
    Left,
    Center,
    Right,
};

enum class VerticalAlignment : uint8_t
{
    Top,
    Middle,
    Bottom,
};

enum class TextOverflow : uint8_t
{
    Overflow,    // draw at fontSize, past the rectangle if need be
    ShrinkToFit, // the largest whole size in [minSize, fontSize] that fits
    BestFit,     // the largest whole size in [minSize, maxSize] that fits
};

struct TextSettings
{
    float fontSize = 24.0f;
    glm::vec4 color{1.0f}; // alpha included; a <color> tag replaces rgb and multiplies alpha
    bool bold = false;
    bool richText = true;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wrap = true;
    float lineSpacing = 1.0f; // multiple of the font's line height
    TextOverflow overflow = TextOverflow::Overflow;
    float minSize = 10.0f;
    float maxSize = 40.0f;

    bool operator==(const TextSettings&) const = default;
};

struct GlyphQuad
{
    glm::vec2 position; // top-left corner
    glm::vec2 size;
    glm::vec4 uv; // u0, v0, u1, v1 on the page
    glm::vec4 color;
    int page = 0;
};

struct TextLayoutResult
{
    std::vector<GlyphQuad> quads;
    glm::vec2 offset{0.0f}; // top-left corner of the text block in the rectangle
    glm::vec2 size{0.0f};   // width of the widest line, height of all lines
    float fontSize = 0.0f;  // the size drawn at (differs from the setting under shrink or best fit)
    int lineCount = 0;
};

// Lays out and rasterizes any glyph not yet in the atlas. A rectangle width of 0 or less never wraps.
TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 rectSize);
// The same into `result`, reusing its storage: laying out again allocates nothing once the buffers have grown to
// the text's size.
void LayoutText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, glm::vec2 rectSize,
                TextLayoutResult& result);

// Preferred size at settings.fontSize: wrapped within wrapWidth when it is above 0 and wrapping is on.
// Measures only; rasterizes nothing.
glm::vec2 MeasureText(GlyphAtlas& atlas, std::string_view text, const TextSettings& settings, float wrapWidth = 0.0f);
} // namespace engine
