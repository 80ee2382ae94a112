/*
 * Answers metric, bitmap and kerning requests from up to three font files held in memory, with
 * each file opened once per pixel size and kept until destruction. Requests for a code point go
 * through FontFor, which picks the font and may substitute the code point, so measuring and
 * rasterizing use the same glyph. A library or file that fails to load is recorded as a problem
 * rather than thrown, and a request that finds no font gets zero metrics, an empty bitmap or no
 * kerning.
 */
#include "engine/text/sdl/sdl_glyph_source.h"

#include "engine/core/log.h"
#include "engine/text/utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace engine
{
namespace
{
// Indexes Impl::files; the path array in the constructor must keep the same order.
enum FileIndex
{
    RegularFile,
    BoldFile,
    IconFile,
    FileCount,
};

struct FontFile
{
    std::filesystem::path path;
    std::vector<char> bytes; // kept alive: SDL_ttf reads the font from this memory
    std::map<int, TTF_Font*> sizes;
};

// An empty file counts as unreadable, because empty bytes are how the rest of the code recognises
// an unusable font.
bool ReadFile(const std::filesystem::path& path, std::vector<char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}
} // namespace

FontFiles FontFiles::Default()
{
    return FontFiles{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                     "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                     "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"};
}

struct SdlGlyphSource::Impl
{
    bool ttfReady = false;
    FontFile files[FileCount];
    std::vector<std::string> problems;

    // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit. The body
    // runs before the members are destroyed, so the font bytes are still there too.
    ~Impl()
    {
        for (FontFile& file : files)
        {
            for (auto& [size, font] : file.sizes)
            {
                TTF_CloseFont(font);
            }
        }
        if (ttfReady)
        {
            TTF_Quit();
        }
    }

    // Opens the font on the first request for a size and returns the cached handle afterwards.
    // Null means the file is unusable. The handle belongs to this object; callers do not close it.
    TTF_Font* Font(int index, int pixelSize)
    {
        FontFile& file = files[index];
        if (file.bytes.empty())
        {
            return nullptr;
        }
        const int size = std::max(pixelSize, 1);
        auto found = file.sizes.find(size);
        if (found != file.sizes.end())
        {
            return found->second;
        }
        SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
        // The argument 1 hands the stream to SDL_ttf, which closes it with the font or when
        // opening fails, so it is not freed here.
        TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
        if (!font)
        {
            Log::Error("Font " + file.path.string() + " cannot be opened: " + TTF_GetError());
            // Marks the whole file as unusable: later requests for any size return null at once,
            // without another attempt or log line.
            file.bytes.clear();
            return nullptr;
        }
        TTF_SetFontKerning(font, 1);
        file.sizes.emplace(size, font);
        return font;
    }

    // Bold falls back to the regular file when the bold one has no bytes, so text still shows,
    // only without the weight.
    int TextFile(FontFace face) const
    {
        return face == FontFace::Bold && !files[BoldFile].bytes.empty() ? BoldFile : RegularFile;
    }

    // The font that draws this code point, and the code point it draws in its place when it has none.
    TTF_Font* FontFor(FontFace face, int pixelSize, char32_t& codePoint)
    {
        // An icon code point tries the icon font first; if that font or the glyph is absent, it
        // continues to the text font like any other character.
        if (codePoint >= kFirstIcon && codePoint <= kLastIcon)
        {
            TTF_Font* icons = Font(IconFile, pixelSize);
            if (icons && TTF_GlyphIsProvided32(icons, codePoint))
            {
                return icons;
            }
        }
        TTF_Font* text = Font(TextFile(face), pixelSize);
        if (text && !TTF_GlyphIsProvided32(text, codePoint))
        {
            // Written through the reference, so callers must use the changed code point with the
            // returned font, not the one they passed in.
            codePoint = kReplacementCharacter;
        }
        return text;
    }
};

SdlGlyphSource::SdlGlyphSource(const FontFiles& files) : _impl(std::make_unique<Impl>())
{
    if (TTF_Init() != 0)
    {
        _impl->problems.push_back(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        Log::Error(_impl->problems.back());
        // No file is read on this path, so all the byte lists stay empty and Font gives null for
        // every request.
        return;
    }
    _impl->ttfReady = true;
    const std::filesystem::path* paths[FileCount] = {&files.regular, &files.bold, &files.icons};
    for (int i = 0; i < FileCount; ++i)
    {
        FontFile& file = _impl->files[i];
        file.path = *paths[i];
        if (!ReadFile(file.path, file.bytes))
        {
            _impl->problems.push_back("Font file missing or unreadable: " + file.path.string());
            Log::Error(_impl->problems.back());
        }
    }
}

// Defined here because the unique_ptr needs the complete Impl type to delete it.
SdlGlyphSource::~SdlGlyphSource() = default;

const std::vector<std::string>& SdlGlyphSource::Problems() const { return _impl->problems; }

FontMetrics SdlGlyphSource::Metrics(FontFace face, int pixelSize)
{
    // Line metrics come from the text font alone, so an icon in a line does not change its height.
    TTF_Font* font = _impl->Font(_impl->TextFile(face), pixelSize);
    if (!font)
    {
        return FontMetrics{};
    }
    return FontMetrics{TTF_FontAscent(font), TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

GlyphMetrics SdlGlyphSource::Glyph(FontFace face, int pixelSize, char32_t codePoint)
{
    // Control characters such as a line feed would otherwise be drawn as the replacement
    // character.
    if (codePoint < 0x20)
    {
        return GlyphMetrics{};
    }
    TTF_Font* font = _impl->FontFor(face, pixelSize, codePoint);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (!font || TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
    {
        return GlyphMetrics{};
    }
    // SDL_ttf gives a box around the pen with y up. With x from 1 to 9 and y from -2 to 10,
    // bearingX is 1, bearingY is 10, and the size is 8 x 12.
    return GlyphMetrics{advance, minX, maxY, maxX - minX, maxY - minY};
}

GlyphBitmap SdlGlyphSource::Rasterize(FontFace face, int pixelSize, char32_t codePoint)
{
    GlyphBitmap bitmap;
    const GlyphMetrics metrics = Glyph(face, pixelSize, codePoint);
    // A space has an advance but no box, and a failed lookup has all zeros; both give an empty
    // bitmap.
    if (metrics.width <= 0 || metrics.height <= 0)
    {
        return bitmap;
    }
    // Glyph received its own copy of the code point, so the substitution has to be repeated here.
    // The font cannot be null, since a missing one would have given zero metrics above.
    TTF_Font* font = _impl->FontFor(face, pixelSize, codePoint);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (!rendered)
    {
        return bitmap;
    }
    // RGBA32 names a byte order, not a packed integer, so alpha is the fourth byte on any
    // platform. The glyph is drawn in opaque white, which leaves its coverage in alpha.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface)
    {
        return bitmap;
    }
    // SDL_ttf draws the pen origin at x = max(0, -minX) and the baseline at y = max(ascent, top of glyph);
    // the glyph's own box is cut out from there so the atlas holds ink only.
    const int originX = std::max(0, -metrics.bearingX);
    const int baseline = std::max(TTF_FontAscent(font), metrics.bearingY);
    // A glyph reaching left of the pen, with bearingX -2, has its origin at 2 and is cut from
    // column 0; with bearingX 1 the origin is 0 and the cut starts at column 1.
    const int left = originX + metrics.bearingX;
    const int top = baseline - metrics.bearingY;
    bitmap.width = metrics.width;
    bitmap.height = metrics.height;
    // Zero-filled so that pixels skipped below, where the box reaches past the surface, stay
    // transparent and the bitmap keeps the size the metrics promise.
    bitmap.alpha.assign(static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height), 0);
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    for (int y = 0; y < bitmap.height; ++y)
    {
        const int sy = top + y;
        if (sy < 0 || sy >= surface->h)
        {
            continue;
        }
        for (int x = 0; x < bitmap.width; ++x)
        {
            const int sx = left + x;
            if (sx < 0 || sx >= surface->w)
            {
                continue;
            }
            // Rows are stepped by pitch, because a surface row may be padded beyond four bytes per
            // pixel.
            bitmap.alpha[static_cast<size_t>(y) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(x)] =
                pixels[sy * surface->pitch + sx * 4 + 3];
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return bitmap;
}

int SdlGlyphSource::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t next)
{
    char32_t a = previous;
    char32_t b = next;
    TTF_Font* first = _impl->FontFor(face, pixelSize, a);
    TTF_Font* second = _impl->FontFor(face, pixelSize, b);
    // Handles are cached per file and size, so equal pointers mean the same font. An icon beside a
    // letter usually differs here and gets no kerning; a and b are the code points after
    // substitution, matching what is drawn.
    if (!first || first != second)
    {
        return 0;
    }
    const int kerning = TTF_GetFontKerningSizeGlyphs32(first, a, b);
    return kerning > -1000 && kerning < 1000 ? kerning : 0;
}
} // namespace engine
