// Build facts: the development-build flag (Debug builds) and the version text.
#pragma once

#include <string_view>

namespace engine
{
// True in development (Debug) builds, where the game shows its developer tools.
bool IsDevelopmentBuild();
// The version text, e.g. "0.1.0".
std::string_view ApplicationVersion();
} // namespace engine
