// Localized text tables: <root>/<locale>/<table>.json, each a JSON object of key to text. All tables are read
// at construction, so a malformed file stops start-up with a message naming it. The selected locale is set
// by the game (from its stored setting); changing it notifies subscribers.
#pragma once

#include "engine/text/pending_text.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class TextArgumentSource;

class Localization
{
public:
    using LocaleChangedHandler = std::function<void(const std::string& locale)>;
    using SubscriptionId = uint64_t;

    // A missing root logs an error and leaves no locales; a malformed table throws DataError. The first
    // selection is "en" when present, else the first locale in name order.
    explicit Localization(const std::filesystem::path& root);

    // Locale codes (folder names) in name order.
    const std::vector<std::string>& Locales() const { return _locales; }
    const std::string& SelectedLocale() const { return _selected; }
    // Selects a known locale and notifies when it changed; an unknown code logs a warning and returns false.
    bool SetSelectedLocale(std::string_view locale);

    // Handlers run in subscription order on the list as it was when the change began.
    SubscriptionId SubscribeLocaleChanged(LocaleChangedHandler handler);
    void UnsubscribeLocaleChanged(SubscriptionId id);

    bool HasEntry(std::string_view table, std::string_view key) const;
    // The entry in the selected locale; a missing one gives the key itself and one warning per key.
    std::string GetEntry(std::string_view table, std::string_view key) const;
    // The entry with its placeholders filled (see FormatText).
    std::string GetEntry(std::string_view table, std::string_view key, std::span<const std::string> positional,
                         const TextArgumentSource* named = nullptr) const;
    // The same lookup in the form the game awaits; it is complete when returned.
    PendingText GetEntryAsync(std::string_view table, std::string_view key) const;

private:
    using Table = std::map<std::string, std::string, std::less<>>;

    const std::string* Find(std::string_view table, std::string_view key) const;

    std::vector<std::string> _locales;
    std::map<std::string, std::map<std::string, Table, std::less<>>, std::less<>> _tables;
    std::string _selected;
    std::vector<std::pair<SubscriptionId, LocaleChangedHandler>> _handlers;
    SubscriptionId _nextId = 1;
    mutable std::set<std::string, std::less<>> _warned;
};
} // namespace engine
