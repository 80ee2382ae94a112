// The look shared by every screen: colours, corner radii, type sizes, icon glyphs and the main screens' slide
// curves, read from data/ui/theme.json. Screens ask for values by name so the file stays the one place to tune.
#pragma once

#include "engine/math/animation_curve.h"
#include "engine/math/color.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Dravik::UI
{
class Theme
{
public:
    // The theme of data/ui/theme.json under $OREBIT_ASSETS_DIR, else the source tree's data/; read once. A file
    // that cannot be read logs an error and leaves the built-in values (every lookup still answers).
    static const Theme& Default();
    // DataError naming the field for a malformed file; MissingKeyError when the file is missing.
    static Theme Load(const std::filesystem::path& file);
    static Theme FromJson(const nlohmann::json& json);

    // Unknown names answer magenta, 0 or an empty text and log a warning, so a typo shows on screen.
    engine::Color Color(std::string_view name) const;
    float Radius(std::string_view name) const;
    float FontSize(std::string_view name) const;
    // The glyph as UTF-8 text.
    std::string Glyph(std::string_view name) const;
    // The glyph that stands for a picture name of the designer data ("ore_rustite"): its own entry of the "icons"
    // block, else the entry of its family ("ore_*" for every name starting "ore_"), else the "unknown" entry. The
    // data's pictures have no atlas; the screens draw these glyphs in the item's tint instead.
    std::string IconGlyph(std::string_view picture) const;
    const engine::AnimationCurve& MenuOpenAnimation() const { return _menuOpen; }
    const engine::AnimationCurve& MenuCloseAnimation() const { return _menuClose; }
    // A named curve of the "bottomBar" block; empty when missing.
    engine::AnimationCurve BottomBarCurve(std::string_view name) const;

    static std::string Utf8(char32_t codePoint);

private:
    std::map<std::string, engine::Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _radii;
    std::map<std::string, float, std::less<>> _fonts;
    std::map<std::string, std::string, std::less<>> _glyphs;
    std::map<std::string, std::string, std::less<>> _icons;
    std::map<std::string, engine::AnimationCurve, std::less<>> _bottomBar;
    engine::AnimationCurve _menuOpen;
    engine::AnimationCurve _menuClose;
};
} // namespace Dravik::UI
