/*
 * Implements a one-time delivery through a shared state that every copy points to. Callbacks wait
 * in the state until Complete stores the text and runs them; those added later run at once and are
 * not stored.
 */
#include "engine/text/pending_text.h"

#include "engine/core/errors.h"

#include <vector>

namespace engine
{
struct PendingText::State
{
    bool done = false;
    std::string text;
    std::vector<Callback> callbacks;
};

PendingText::PendingText() : _state(std::make_shared<State>()) {}

PendingText PendingText::Completed(std::string text)
{
    PendingText pending;
    pending.Complete(std::move(text));
    return pending;
}

bool PendingText::IsDone() const { return _state->done; }

const std::string& PendingText::Result() const
{
    if (!_state->done)
    {
        throw InvalidOperationError("The text is not available yet");
    }
    return _state->text;
}

void PendingText::OnCompleted(Callback callback)
{
    if (!callback)
    {
        throw MissingArgumentError("A completion callback is required");
    }
    if (_state->done)
    {
        callback(_state->text);
        return;
    }
    _state->callbacks.push_back(std::move(callback));
}

void PendingText::Complete(std::string text)
{
    if (_state->done)
    {
        throw InvalidOperationError("The text was already delivered");
    }
    // Marked done before any callback runs, so a callback that calls OnCompleted gets the text
    // immediately, and one that calls Complete again gets the exception instead of replacing the
    // text.
    _state->done = true;
    _state->text = std::move(text);
    // Keep the state alive and take the list first: a callback may drop the last copy or add callbacks.
    const std::shared_ptr<State> state = _state;
    std::vector<Callback> callbacks = std::move(state->callbacks);
    state->callbacks.clear();
    for (const Callback& callback : callbacks)
    {
        callback(state->text);
    }
}
} // namespace engine
