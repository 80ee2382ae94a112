#include "ui/popups/link_check.h"

#include <cctype>

namespace Dravik::UI::Popups
{
bool IsOpenableLink(std::string_view url)
{
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size() || url.substr(0, scheme.size()) != scheme)
    {
        return false;
    }
    for (unsigned char c : url)
    {
        if (c <= 0x20 || c == 0x7f || c == '\\' || c == '"' || c == '<' || c == '>' || c == '`')
        {
            return false;
        }
    }
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    std::string_view name = host.substr(0, host.find(':'));
    if (name.empty() || name.front() == '.' || name.front() == '-')
    {
        return false;
    }
    for (unsigned char c : name)
    {
        if (!std::isalnum(c) && c != '-' && c != '.')
        {
            return false; // user names, brackets and the like have no place in our links
        }
    }
    if (const auto colon = host.find(':'); colon != std::string_view::npos)
    {
        const std::string_view port = host.substr(colon + 1);
        if (port.empty() || port.size() > 5)
        {
            return false;
        }
        for (unsigned char c : port)
        {
            if (!std::isdigit(c))
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace Dravik::UI::Popups
