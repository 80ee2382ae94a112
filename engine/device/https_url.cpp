/*
 * Cuts an https address into host, port and path, and refuses it at the first rule it breaks.
 * Parse removes the scheme, splits the rest at the first slash and reads what stands before it by
 * one of two routes, bracketed IPv6 or plain host name. Both routes leave views into the input,
 * and the port text is converted in one place after them.
 */
#include "engine/device/https_url.h"

#include <charconv>

namespace engine
{
namespace
{
constexpr std::string_view kScheme = "https://";
constexpr std::size_t kMaxHostLength = 253;

// Without "@", "%" or "_" in this set, a user name before the host is refused, as are escaped
// names.
bool IsHostNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Printable ASCII without the space: what a request line can carry as it stands.
bool IsPathChar(char c) { return c > ' ' && c < 0x7f; }

std::optional<HttpsUrl> Refuse(std::string* problem, const char* why)
{
    if (problem != nullptr)
    {
        *problem = why;
    }
    return std::nullopt;
}
} // namespace

std::optional<HttpsUrl> HttpsUrl::Parse(std::string_view url, std::string* problem)
{
    if (url.size() > MaxLength)
    {
        return Refuse(problem, "longer than 2048 characters");
    }
    if (url.substr(0, kScheme.size()) != kScheme)
    {
        return Refuse(problem, "not an https address");
    }
    std::string_view rest = url.substr(kScheme.size());
    const std::size_t pathStart = rest.find('/');
    std::string_view authority = rest.substr(0, pathStart);
    HttpsUrl parsed;
    if (pathStart != std::string_view::npos)
    {
        parsed.path = std::string(rest.substr(pathStart));
        for (char c : parsed.path)
        {
            if (!IsPathChar(c))
            {
                return Refuse(problem, "the path holds a space or a control character");
            }
        }
    }

    std::string_view host = authority;
    std::string_view port;
    // Brackets are handled apart because the address inside has colons of its own: "[::1]:8443"
    // gives host "::1" and port "8443".
    if (!authority.empty() && authority.front() == '[')
    {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
        {
            return Refuse(problem, "no host");
        }
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty())
        {
            if (after.front() != ':')
            {
                return Refuse(problem, "no host");
            }
            port = after.substr(1);
            if (port.empty())
            {
                return Refuse(problem, "a port that is not a number from 1 to 65535");
            }
        }
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
        {
            return Refuse(problem, "no host");
        }
    }
    else
    {
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos)
        {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            // Refused here because further down an empty port text means that none was given and
            // 443 stays.
            if (port.empty())
            {
                return Refuse(problem, "a port that is not a number from 1 to 65535");
            }
        }
        if (host.empty() || host.size() > kMaxHostLength || host.front() == '.' || host.front() == '-')
        {
            return Refuse(problem, "no host");
        }
        for (char c : host)
        {
            if (!IsHostNameChar(c))
            {
                return Refuse(problem, "no host");
            }
        }
    }
    if (!port.empty())
    {
        int number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        // The end check refuses "80x", the error check "99999999999", and the range check "0" and
        // "70000".
        if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        {
            return Refuse(problem, "a port that is not a number from 1 to 65535");
        }
        parsed.port = number;
    }
    parsed.host = std::string(host);
    return parsed;
}
} // namespace engine
