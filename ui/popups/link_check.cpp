#include "ui/popups/link_check.h"

#include "engine/device/https_url.h"

namespace Dravik::UI::Popups
{
bool IsOpenableLink(std::string_view url)
{
    if (!engine::HttpsUrl::Parse(url))
    {
        return false;
    }
    // Characters a browser or a shell could read as the end of the address or as markup.
    return url.find_first_of("\\\"<>`") == std::string_view::npos;
}
} // namespace Dravik::UI::Popups
