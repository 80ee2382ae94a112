/*
 * Reads named colours, radii, font sizes, glyphs and animation curves from a JSON file and answers
 * look-ups by name. Load parses the file and passes it to FromJson, which throws at the first bad
 * entry, so a theme is either read whole or not at all. Default does this once and turns a failure
 * into an empty theme. A look-up that finds nothing returns a fallback instead of throwing, so a
 * gap in the data does not stop a screen from being built.
 */
#include "ui/theme/theme.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"

#include <cstdlib>
#include <fstream>

namespace Dravik::UI
{
namespace
{
std::filesystem::path DataRoot()
{
    // The environment variable wins over the source tree's data folder; an empty value counts as
    // not set.
    if (const char* assets = std::getenv("OREBIT_ASSETS_DIR"); assets != nullptr && *assets != '\0')
    {
        return assets;
    }
    return std::filesystem::path(OREBIT_SOURCE_DIR) / "data";
}

void Unknown(std::string_view kind, std::string_view name)
{
    engine::Log::Warning("Theme: no " + std::string(kind) + " \"" + std::string(name) + "\"");
}
} // namespace

// Encodes one code point in one to four bytes: the first byte tells the length and holds the top
// bits, each later byte holds six more. The upper limit is not checked here; readGlyphs refuses
// values above 0x10FFFF before calling.
std::string Theme::Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // For 0x20AC the top four bits give E2, the middle six give 82 and the last six give AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

Theme Theme::FromJson(const nlohmann::json& json)
{
    Theme theme;
    // Kept in a named variable because items() only refers to the object, and a temporary could be
    // gone before the loop runs. A missing block becomes an empty object and adds nothing.
    const nlohmann::json colorsBlock = json.value("colors", nlohmann::json::object());
    for (const auto& [name, value] : colorsBlock.items())
    {
        // A value that is not a string ends in the same error as a malformed colour.
        std::optional<engine::Color> color =
            value.is_string() ? engine::Color::FromHex(value.get<std::string>()) : std::nullopt;
        if (!color)
        {
            throw engine::DataError("theme colors." + name + ": expected \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        theme._colors[name] = *color;
    }
    const nlohmann::json radiiBlock = json.value("radii", nlohmann::json::object());
    for (const auto& [name, value] : radiiBlock.items())
    {
        // A string here makes nlohmann throw its own type_error instead of a DataError; the catch
        // in Default takes that as well.
        theme._radii[name] = value.get<float>();
    }
    const nlohmann::json fontsBlock = json.value("fonts", nlohmann::json::object());
    for (const auto& [name, value] : fontsBlock.items())
    {
        theme._fonts[name] = value.get<float>();
    }
    const auto readGlyphs =
        [](const nlohmann::json& block, const std::string& field, std::map<std::string, std::string, std::less<>>& into)
    {
        for (const auto& [name, value] : block.items())
        {
            const std::string hex = value.is_string() ? value.get<std::string>() : std::string();
            char* end = nullptr;
            // The whole string must be hexadecimal: "41" is stored as "A", while "41x" leaves end
            // before the terminator and is refused. A value that is not a string arrives empty and
            // is refused too, and an overflowing number comes back as the largest unsigned long,
            // above the limit.
            const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
            if (hex.empty() || end == nullptr || *end != '\0' || code == 0 || code > 0x10FFFF)
            {
                throw engine::DataError("theme " + field + "." + name + ": expected a hexadecimal code point");
            }
            into[name] = Utf8(static_cast<char32_t>(code));
        }
    };
    readGlyphs(json.value("glyphs", nlohmann::json::object()), "glyphs", theme._glyphs);
    readGlyphs(json.value("icons", nlohmann::json::object()), "icons", theme._icons);
    // Without this key the curve stays as a new Theme has it; the same goes for the closing curve.
    if (json.contains("menuOpenAnimation"))
    {
        theme._menuOpen = engine::AnimationCurve::FromJson(json["menuOpenAnimation"], "menuOpenAnimation");
    }
    if (json.contains("menuCloseAnimation"))
    {
        theme._menuClose = engine::AnimationCurve::FromJson(json["menuCloseAnimation"], "menuCloseAnimation");
    }
    const nlohmann::json bottomBarBlock = json.value("bottomBar", nlohmann::json::object());
    for (const auto& [name, value] : bottomBarBlock.items())
    {
        theme._bottomBar[name] = engine::AnimationCurve::FromJson(value, "bottomBar." + name);
    }
    return theme;
}

Theme Theme::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in)
    {
        throw engine::MissingKeyError("theme file " + file.string() + " cannot be read");
    }
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception. The object check matters as well, because value() in FromJson throws on an array
    // or a plain number.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        throw engine::DataError("theme file " + file.string() + " is not a JSON object");
    }
    return FromJson(json);
}

const Theme& Theme::Default()
{
    // Runs on the first call only, so a later change to the file is not seen until the next start.
    // After a failure the empty theme stays for the whole run and each look-up gives its fallback.
    static const Theme theme = []
    {
        try
        {
            return Load(DataRoot() / "ui" / "theme.json");
        }
        catch (const std::exception& error)
        {
            engine::Log::Error(std::string("Theme: ") + error.what());
            return Theme{};
        }
    }();
    return theme;
}

engine::Color Theme::Color(std::string_view name) const
{
    if (auto it = _colors.find(name); it != _colors.end())
    {
        return it->second;
    }
    Unknown("colour", name);
    // Opaque magenta, so a missing colour stands out on screen.
    return engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
}

float Theme::Radius(std::string_view name) const
{
    if (auto it = _radii.find(name); it != _radii.end())
    {
        return it->second;
    }
    Unknown("radius", name);
    return 0.0f;
}

float Theme::FontSize(std::string_view name) const
{
    if (auto it = _fonts.find(name); it != _fonts.end())
    {
        return it->second;
    }
    Unknown("font size", name);
    // A usable size instead of 0, so text with an unknown style can still be read.
    return 34.0f;
}

std::string Theme::Glyph(std::string_view name) const
{
    if (auto it = _glyphs.find(name); it != _glyphs.end())
    {
        return it->second;
    }
    Unknown("glyph", name);
    return {};
}

// Looks for the exact name, then for its family, then for "unknown". For "crate_gold_big" it tries
// "crate_gold_big" and then "crate_*", because the family is cut at the first underscore; a name
// without an underscore skips that step.
std::string Theme::IconGlyph(std::string_view picture) const
{
    if (auto it = _icons.find(picture); it != _icons.end())
    {
        return it->second;
    }
    if (const std::size_t cut = picture.find('_'); cut != std::string_view::npos)
    {
        const std::string family = std::string(picture.substr(0, cut + 1)) + "*";
        if (auto it = _icons.find(family); it != _icons.end())
        {
            return it->second;
        }
    }
    // Nothing is logged when this entry is used; the warning below comes only if the theme has no
    // "unknown" icon either.
    if (auto it = _icons.find("unknown"); it != _icons.end())
    {
        return it->second;
    }
    Unknown("icon", picture);
    return {};
}

engine::AnimationCurve Theme::BottomBarCurve(std::string_view name) const
{
    if (auto it = _bottomBar.find(name); it != _bottomBar.end())
    {
        return it->second;
    }
    // A missing curve gives a default-built one without a warning, unlike a missing colour or
    // size.
    return {};
}
} // namespace Dravik::UI
