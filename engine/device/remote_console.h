// A developer console over HTTP on the loopback interface: commands registered by name with a help text, sent as
// POST /command with a JSON body {"command": name, "args": [texts]} and the header X-Console-Token, queued, run on
// the thread that calls RunPending (the main thread) and answered with the log lines the command wrote.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class RemoteConsole
{
public:
    using Command = std::function<void(const std::vector<std::string>& args)>;

    struct Options
    {
        int port = 55055; // 0: any free port
        // Empty: a random one is made at start.
        std::string token;
        // How long a request waits for the main thread to run its command.
        std::chrono::milliseconds answerTimeout{5000};
    };

    explicit RemoteConsole(Options options);
    // Stops serving; requests still waiting are answered at once.
    ~RemoteConsole();
    RemoteConsole(const RemoteConsole&) = delete;
    RemoteConsole& operator=(const RemoteConsole&) = delete;

    // Binds 127.0.0.1 and starts the server thread. False (and an error in the log) when the port is taken.
    bool Start();
    bool IsRunning() const;
    int Port() const;
    const std::string& Token() const;

    // Adds or replaces a command. "help" is built in: it lists every command with its help text.
    void Register(std::string name, std::string help, Command command);
    // Runs every queued command in arrival order on the calling thread and answers its request.
    void RunPending();
    // Runs one command directly, as a request would (tests, the built-in help). Returns the lines it logged.
    std::string Run(const std::string& name, const std::vector<std::string>& args);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
} // namespace engine
