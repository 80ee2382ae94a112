// Outcome of a file operation: success, or a message that names the file and the reason.
#pragma once

#include <string>

namespace engine
{
struct FileResult
{
    bool ok = true;
    std::string error;

    static FileResult Success() { return {}; }
    static FileResult Failure(std::string message) { return {false, std::move(message)}; }
    explicit operator bool() const { return ok; }
};

// A whole file's content, or why it could not be read.
struct FileReadResult
{
    bool ok = true;
    // True only when the file does not exist (callers treat that as "use defaults", not as damage).
    bool missing = false;
    std::string content;
    std::string error;

    explicit operator bool() const { return ok; }
};
} // namespace engine
