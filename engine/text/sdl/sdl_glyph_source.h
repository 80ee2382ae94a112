// Glyphs from TrueType files through SDL_ttf: DejaVu for text, Font Awesome 4.7 for the icon range.
// A file that cannot be read is reported once at construction; its glyphs are then blank, never a crash.
#pragma once

#include "engine/text/glyph_source.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
struct FontFiles
{
    std::filesystem::path regular;
    std::filesystem::path bold;  // when missing, bold text uses the regular face
    std::filesystem::path icons; // serves U+F000..U+F2EE

    // The Debian font packages' files.
    static FontFiles Default();
};

class SdlGlyphSource : public GlyphSource
{
public:
    static constexpr char32_t kFirstIcon = 0xF000;
    static constexpr char32_t kLastIcon = 0xF2EE;

    explicit SdlGlyphSource(const FontFiles& files = FontFiles::Default());
    ~SdlGlyphSource() override;
    SdlGlyphSource(const SdlGlyphSource&) = delete;
    SdlGlyphSource& operator=(const SdlGlyphSource&) = delete;

    // Files that could not be opened (empty when all are usable).
    const std::vector<std::string>& Problems() const;

    FontMetrics Metrics(FontFace face, int pixelSize) override;
    GlyphMetrics Glyph(FontFace face, int pixelSize, char32_t codePoint) override;
    GlyphBitmap Rasterize(FontFace face, int pixelSize, char32_t codePoint) override;
    int Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next) override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
