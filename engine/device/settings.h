// Stored key/value settings the game keeps between runs (sound switches, selected locale, ...).
#pragma once

#include "engine/device/file_result.h"

#include <string>
#include <string_view>

namespace engine
{
// Values are typed: a read of a key holding another type (or nothing) gives the caller's default. Main thread only.
class Settings
{
public:
    virtual ~Settings() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    virtual bool GetBool(std::string_view key, bool fallback = false) const = 0;
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Persists every change made so far.
    virtual FileResult Save() = 0;
};
} // namespace engine
