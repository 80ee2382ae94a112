// Command-line flags of the orebit program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app
{
struct Options
{
    std::string dataDir; // --data-dir DIR; empty: $OREBIT_DATA_DIR, then $XDG_DATA_HOME/orebit
    int width = 720;     // --size WxH
    int height = 1280;
    int frames = 0;         // --frames N: quit after N frames (0: run until closed)
    std::string screenshot; // --screenshot FILE: written after the last of --frames frames
    bool help = false;
};

struct OptionsResult
{
    std::optional<Options> options;
    std::string error; // set when options is empty
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
const char* UsageText();
} // namespace app
