// orebit: parses the flags and runs the game.
#include "game_app.h"
#include "options.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The program's own name, argv[0], is left out, so the parser sees flags only.
    std::vector<std::string> args(argv + 1, argv + argc);
    app::OptionsResult parsed = app::ParseOptions(args);
    if (!parsed.options)
    {
        std::fprintf(stderr, "orebit: %s\n%s", parsed.error.c_str(), app::UsageText());
        return 2;
    }
    // Reached only when every flag parsed: --help followed by an unknown flag ends in the error
    // branch above with exit code 2.
    if (parsed.options->help)
    {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }
    return app::RunGame(*parsed.options);
}
