// Asynchronous HTTP requests as the game sees them: the answer always arrives on the main thread.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace engine
{
struct HttpResponse
{
    int status = 0; // 0 when no answer came
    std::string body;
    std::string error; // empty when an answer came; otherwise why not ("Connection", "Read", "Timeout", ...)

    bool Answered() const { return error.empty(); }
    bool Succeeded() const { return Answered() && status >= 200 && status < 300; }
};

class HttpClient
{
public:
    using Callback = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;

    // GET baseUrl + path, given up after `timeout` without an answer. `done` runs exactly once, on the main thread
    // (never inside this call), unless the client is destroyed first.
    virtual void Get(const std::string& baseUrl, const std::string& path, std::chrono::milliseconds timeout,
                     Callback done) = 0;
};
} // namespace engine
