#include "engine/device/https_url.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using engine::HttpsUrl;

TEST(HttpsUrlTest, UsableAddressesSplitIntoHostPortAndPath)
{
    struct Case
    {
        std::string url;
        std::string host;
        int port;
        std::string path;
    };
    const std::string longest = "https://example.com/" + std::string(HttpsUrl::MaxLength - 20, 'p');
    const Case cases[] = {
        {"https://example.com", "example.com", 443, ""},
        {"https://time.example.com:8443/api/v1?key=abc", "time.example.com", 8443, "/api/v1?key=abc"},
        {"https://127.0.0.1:1", "127.0.0.1", 1, ""},
        {"https://[::1]:65535/x", "::1", 65535, "/x"},
        {longest, "example.com", 443, longest.substr(19)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url.substr(0, 60));
        ASSERT_EQ(c.url.size() <= HttpsUrl::MaxLength, true);
        std::string problem;
        const auto parsed = HttpsUrl::Parse(c.url, &problem);
        ASSERT_TRUE(parsed.has_value()) << problem;
        EXPECT_EQ(parsed->host, c.host);
        EXPECT_EQ(parsed->port, c.port);
        EXPECT_EQ(parsed->path, c.path);
    }
}

TEST(HttpsUrlTest, RefusalsNameTheReasonButNeverTheAddress)
{
    struct Case
    {
        std::string url;
        std::string reason;
    };
    const Case cases[] = {
        {"https://example.com/" + std::string(HttpsUrl::MaxLength - 19, 'p'), "longer than 2048"},
        {"https://example.com/?key=" + std::string(15000, 's'), "longer than 2048"},
        {"http://example.com/?key=secret", "not an https address"},
        {"HTTPS://example.com", "not an https address"},
        {"example.com", "not an https address"},
        {"https://", "no host"},
        {"https:///path?key=secret", "no host"},
        {"https://exa mple.com", "no host"},
        {"https://user:secret@example.com", "port"},
        {"https://example.com:0", "port"},
        {"https://example.com:65536", "port"},
        {"https://example.com:", "port"},
        {"https://[::1", "no host"},
        {"https://[zz]:443", "no host"},
        {"https://example.com/a b?key=secret", "space or a control character"},
        {std::string("https://example.com/a\0b", 23), "space or a control character"},
        {"https://example.com/\n?key=secret", "space or a control character"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url.substr(0, 60));
        std::string problem;
        EXPECT_FALSE(HttpsUrl::Parse(c.url, &problem).has_value());
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
        EXPECT_EQ(problem.find("secret"), std::string::npos);
    }
}
} // namespace
