// Text in a rectangle: rich text, size, bold, colour and alpha, alignment, wrapping, line spacing and best fit.
// Setting an equal text or setting does nothing; the layout is redone only when the text, a layout setting or the
// rectangle's pixel size changes (a change of alpha, as fades make every frame, never lays out again). Glyphs are
// laid out at the screen's pixel size, so text stays sharp on any canvas scale.
#pragma once

#include "engine/text/text_block.h"
#include "engine/ui/graphic.h"

#include <string>
#include <string_view>

namespace engine
{
class GlyphAtlas;

class Label : public Clonable<Label, Graphic>
{
public:
    Label();

    const std::string& Text() const { return _block.Text(); }
    void SetText(std::string_view text) { _block.SetText(text); }
    // What a reader sees: markup removed, "<br>" as a line break.
    std::string PlainText() const { return _block.PlainText(); }

    float FontSize() const { return _settings.fontSize; }
    void SetFontSize(float size) { _settings.fontSize = size; }
    bool Bold() const { return _settings.bold; }
    void SetBold(bool bold) { _settings.bold = bold; }
    bool RichText() const { return _settings.richText; }
    void SetRichText(bool on) { _settings.richText = on; }
    HorizontalAlignment Horizontal() const { return _settings.horizontal; }
    VerticalAlignment Vertical() const { return _settings.vertical; }
    void SetAlignment(HorizontalAlignment horizontal, VerticalAlignment vertical);
    bool Wrap() const { return _settings.wrap; }
    void SetWrap(bool wrap) { _settings.wrap = wrap; }
    float LineSpacing() const { return _settings.lineSpacing; }
    void SetLineSpacing(float spacing) { _settings.lineSpacing = spacing; }
    // Best fit: the largest whole size in [minSize, maxSize] that fits the rectangle.
    bool BestFit() const { return _settings.overflow == TextOverflow::BestFit; }
    void SetBestFit(bool on, float minSize = 10.0f, float maxSize = 40.0f);
    TextOverflow Overflow() const { return _settings.overflow; }
    void SetOverflow(TextOverflow overflow) { _settings.overflow = overflow; }

    // The layout in pixels at `pixelScale` screen pixels per canvas unit (laid out again only when stale).
    const TextLayoutResult& Layout(GlyphAtlas& atlas, float pixelScale);
    // Layouts made so far.
    std::uint64_t LayoutCount() const { return _block.LayoutCount(); }
    // Width of the longest line and height, in canvas units, wrapped in the current width when wrapping.
    glm::vec2 PreferredSize(GlyphAtlas& atlas);

    void Populate(UiDrawContext& context, const RectTransform::Frame& frame, float alpha,
                  std::vector<Quad2D>& out) override;

private:
    TextSettings ScaledSettings(float pixelScale) const;
    const TextLayoutResult& LayoutIn(GlyphAtlas& atlas, float pixelScale, glm::vec2 rectSize);

    TextBlock _block;
    TextSettings _settings;
};
} // namespace engine
