// Asynchronous HTTP requests as the game sees them: the answer always arrives on the main thread.
#pragma once

#include <chrono>
#include <cstddef>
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

// What one request may cost, set by its caller: the whole request (connecting, sending, waiting and reading the
// body) is given up after `deadline`, and a body longer than `maxBodyBytes` is given up on as it arrives.
struct HttpLimits
{
    std::chrono::milliseconds deadline;
    std::size_t maxBodyBytes;
};

class HttpClient
{
public:
    using Callback = std::function<void(HttpResponse)>;

    virtual ~HttpClient() = default;

    // GET baseUrl + path within `limits`. `done` runs exactly once, on the main thread (never inside this call),
    // unless the client is destroyed first; a request past its deadline is answered with the error "Timeout" and
    // one past its body limit with "Too large".
    virtual void Get(const std::string& baseUrl, const std::string& path, HttpLimits limits, Callback done) = 0;
};
} // namespace engine
