// A local HTTPS server for tests: a self-signed certificate made at start (valid for 127.0.0.1), bound to
// 127.0.0.1 on a free port, answering GETs through a handler that tests set.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine
{
class HttpsTestServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0}; // waited before answering
        // Streamed replies send the body in chunks, `repeat` times (0: until the client gives up or the server
        // stops), waiting `pause` before each chunk: a trickle, or a body of any length held nowhere.
        bool streamed = false;
        std::size_t repeat = 1;
        std::chrono::milliseconds pause{0};
    };
    using Handler = std::function<Reply(const std::string& path)>;

    // Starts serving; InvalidOperationError when the certificate or the socket cannot be set up. The handler runs
    // on the server's thread.
    explicit HttpsTestServer(Handler handler);
    // Serves the reply last given to SetReply (200 and an empty body until then).
    HttpsTestServer();
    // Stops the server and removes the certificate file.
    ~HttpsTestServer();
    HttpsTestServer(const HttpsTestServer&) = delete;
    HttpsTestServer& operator=(const HttpsTestServer&) = delete;

    int Port() const;
    // "https://127.0.0.1:<port>"
    std::string BaseUrl() const;
    // The server's certificate as a PEM file, to trust it in a client.
    const std::filesystem::path& CertificatePath() const;
    // Requests seen so far, the path of the last one, and the canned reply; all safe from any thread.
    int RequestCount() const;
    std::string LastPath() const;
    void SetReply(Reply reply);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
