// Settings held in memory only: the test double, and the storage the file-backed settings build on.
#pragma once

#include "engine/device/settings.h"

#include <nlohmann/json.hpp>

namespace engine
{
class MemorySettings : public Settings
{
public:
    MemorySettings() = default;
    explicit MemorySettings(nlohmann::ordered_json values);

    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    bool GetBool(std::string_view key, bool fallback = false) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;

    void SetBool(std::string_view key, bool value) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    // Nothing to persist; counts the calls so tests can see that a caller saved.
    FileResult Save() override;
    int SaveCount() const { return _saveCount; }

    const nlohmann::ordered_json& Values() const { return _values; }
    // True when something changed since construction or the last successful Save.
    bool Dirty() const { return _dirty; }

protected:
    void SetValues(nlohmann::ordered_json values);
    void MarkSaved() { _dirty = false; }

private:
    const nlohmann::ordered_json* Find(std::string_view key) const;
    void Store(std::string_view key, nlohmann::ordered_json value);

    nlohmann::ordered_json _values = nlohmann::ordered_json::object();
    bool _dirty = false;
    int _saveCount = 0;
};
} // namespace engine
