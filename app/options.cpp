/*
 * Turns the argument list into an Options value or a one-line reason, and picks the start scene
 * from the result. ParseOptions walks the flags left to right and gives up at the first bad one,
 * so a caller never gets half-read options. StartScene should be given the parsed options, because
 * the frame count it looks at may have been filled in by the parser for a screenshot.
 */
#include "options.h"

#include <charconv>
#include <cstdio>

namespace app
{
namespace
{
// Accepts the text only when the number uses all of it: "12x" stops at the x and is refused, and
// so are an empty text and a number too large for an int. A minus sign is accepted, so callers
// check the range themselves. The value may be written even on refusal, as 12 is for "12x".
bool ParseInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    // Splits at the first x: "720x1280" gives "720" and "1280", while "720x12x8" leaves "12x8" for
    // the height, which ParseInt refuses.
    size_t x = text.find('x');
    if (x == std::string::npos)
    {
        return false;
    }
    return ParseInt(text.substr(0, x), width) && ParseInt(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
           width <= 8192 && height <= 8192;
}
} // namespace

OptionsResult ParseOptions(const std::vector<std::string>& args)
{
    Options options;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool
        {
            if (i + 1 >= args.size())
            {
                return false;
            }
            // Moves the loop's own index on, so the value is not read again as a flag. The next
            // argument is taken whatever it looks like, even with leading dashes.
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
        }
        else if (arg == "--data-dir")
        {
            if (!value(options.dataDir) || options.dataDir.empty())
            {
                return {std::nullopt, "--data-dir needs a folder"};
            }
        }
        else if (arg == "--size")
        {
            if (!value(text) || !ParseSize(text, options.width, options.height))
            {
                return {std::nullopt, "--size needs WIDTHxHEIGHT, for example 720x1280"};
            }
        }
        else if (arg == "--frames")
        {
            if (!value(text) || !ParseInt(text, options.frames) || options.frames < 1)
            {
                return {std::nullopt, "--frames needs a positive number"};
            }
        }
        else if (arg == "--scene")
        {
            if (!value(options.scene) || options.scene.empty())
            {
                return {std::nullopt, "--scene needs a scene name (First or Game)"};
            }
        }
        else if (arg == "--screenshot")
        {
            if (!value(options.screenshot) || options.screenshot.empty())
            {
                return {std::nullopt, "--screenshot needs a file name"};
            }
        }
        else
        {
            return {std::nullopt, "unknown flag " + arg};
        }
    }
    // Done after the loop so that the order of --screenshot and --frames does not matter. Zero can
    // only mean that --frames was not given, since the parser refuses values below 1.
    if (!options.screenshot.empty() && options.frames == 0)
    {
        options.frames = 1;
    }
    return {options, {}};
}

std::string StartScene(const Options& options, const std::string& firstScene, const std::string& gameScene)
{
    if (!options.scene.empty())
    {
        return options.scene;
    }
    return options.frames > 0 ? gameScene : firstScene;
}

const char* UsageText()
{
    return "usage: orebit [--data-dir DIR] [--size WxH] [--frames N] [--screenshot FILE] [--scene NAME]\n"
           "  --data-dir DIR     where saves, settings and the log live\n"
           "                     (default $OREBIT_DATA_DIR, else $XDG_DATA_HOME/orebit or ~/.local/share/orebit)\n"
           "  --size WxH         window size in pixels (default 720x1280)\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  write a PNG of the last frame (implies --frames 1 when --frames is not given)\n"
           "  --scene NAME       start on this scene: First (the splash and the terms) or Game\n"
           "                     (default First; Game for a scripted run with --frames)\n";
}
} // namespace app
