// A font with made-up, exactly known metrics for headless runs and layout tests: every glyph is a solid
// box, so positions can be computed by hand. No font file, no SDL.
#pragma once

#include "engine/text/glyph_source.h"

namespace engine
{
class FixedGlyphSource : public GlyphSource
{
public:
    // At pixel size s: advance s/2 (s for code points from U+F000, the icon range), space s/4, bold +1,
    // ascent 3s/4, descent -s/4, line height s, ink box (advance - 2) x s/2 standing on the baseline.
    // The pair "AV" kerns by -2 so kerning paths can be seen.
    FontMetrics Metrics(FontFace face, int pixelSize) override;
    GlyphMetrics Glyph(FontFace face, int pixelSize, char32_t codePoint) override;
    GlyphBitmap Rasterize(FontFace face, int pixelSize, char32_t codePoint) override;
    int Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next) override;
};
} // namespace engine
