// Which outside links the game hands to the platform: https only, with a host, and nothing a shell or a browser
// could read as more than one address (no spaces, no control characters).
#pragma once

#include <string_view>

namespace Dravik::UI::Popups
{
bool IsOpenableLink(std::string_view url);
} // namespace Dravik::UI::Popups
