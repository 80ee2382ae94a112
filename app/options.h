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
    std::string scene;      // --scene NAME: the scene to start on (empty: see StartScene)
    bool help = false;
};

struct OptionsResult
{
    std::optional<Options> options;
    std::string error; // set when options is empty
};

OptionsResult ParseOptions(const std::vector<std::string>& args);
// The scene named by --scene; else the game scene for a scripted run (--frames), which has no one to accept the
// terms, and `firstScene` (the splash) otherwise.
std::string StartScene(const Options& options, const std::string& firstScene, const std::string& gameScene);
const char* UsageText();
} // namespace app
