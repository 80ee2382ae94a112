// A text that may arrive later, as the game awaits table lookups. Copies share one state: completing any copy
// completes them all. Lookups from loaded tables complete before they are returned.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine
{
class PendingText
{
public:
    using Callback = std::function<void(const std::string&)>;

    PendingText();
    static PendingText Completed(std::string text);

    bool IsDone() const;
    // The text; InvalidOperationError while not done.
    const std::string& Result() const;
    // Runs the callback when the text arrives, or at once (inside this call) when it already has.
    void OnCompleted(Callback callback);
    // Delivers the text to every waiting callback in the order they were added; InvalidOperationError when
    // already done.
    void Complete(std::string text);

private:
    struct State;
    std::shared_ptr<State> _state;
};
} // namespace engine
