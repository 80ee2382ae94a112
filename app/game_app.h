// The desktop application: window, GL renderer, input, audio, data folder, settings and the main loop.
#pragma once

#include "options.h"

namespace app
{
// Runs the game until the window closes or the frame count of the options is reached. Returns the exit code.
int RunGame(const Options& options);
} // namespace app
