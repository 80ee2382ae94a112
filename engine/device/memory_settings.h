// Settings held in memory only: the test double, and the storage the file-backed settings build on. Keys are
// kept sorted, so a file of many keys loads and reads in n log n.
#pragma once

#include "engine/device/setting_rule.h"
#include "engine/device/settings.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace engine
{
class MemorySettings : public Settings
{
public:
    MemorySettings() = default;
    explicit MemorySettings(nlohmann::json values);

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

    // Drops every value that breaks its key's rule, with one warning per key; keys without a rule are kept.
    // Returns how many were dropped.
    int Enforce(const std::vector<SettingRule>& rules);

    const nlohmann::json& Values() const { return _values; }
    // True when something changed since construction or the last successful Save.
    bool Dirty() const { return _dirty; }

protected:
    void SetValues(nlohmann::json values);
    void MarkSaved() { _dirty = false; }

private:
    const nlohmann::json* Find(std::string_view key) const;
    void Store(std::string_view key, nlohmann::json value);

    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
    int _saveCount = 0;
};
} // namespace engine
