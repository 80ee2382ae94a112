// The server addresses the game accepts: "https://" host [":" port] [path], at most 2,048 characters. Checked
// before any request is made, so an address from a settings file never reaches the HTTP library unread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine
{
struct HttpsUrl
{
    static constexpr std::size_t MaxLength = 2048;

    std::string host; // without the brackets of an IPv6 literal
    int port = 443;
    std::string path; // from the first "/" on, empty when there is none

    // The address split into its parts, or nothing with the reason in `problem` (which never quotes the
    // address: its query may hold a key).
    static std::optional<HttpsUrl> Parse(std::string_view url, std::string* problem = nullptr);
};
} // namespace engine
