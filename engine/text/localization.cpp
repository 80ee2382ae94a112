/*
 * Reads every locale folder into nested maps of locale, table and key when constructed, then
 * answers lookups from memory in the selected locale. The public lookups all go through Find;
 * GetEntry adds the fallback to the key and the one-time warning, and the formatting and async
 * forms build on it. Nothing changes the tables after construction, while the selection, the
 * handler list and the set of warned keys do change. A locale change stores the new selection
 * first and then runs the handlers, so a handler that looks up text already gets the new language.
 */
#include "engine/text/localization.h"

#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/text/text_format.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

namespace engine
{
namespace
{
// Turns one file into a flat table. Every failure becomes a DataError that starts with the file's
// path; one value that is not a string, such as a number or nested object, rejects the whole file.
std::map<std::string, std::string, std::less<>> ReadTable(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        throw DataError(file.string() + ": cannot be read");
    }
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        throw DataError(file.string() + ": not valid JSON (" + error.what() + ")");
    }
    if (!json.is_object())
    {
        throw DataError(file.string() + ": a table must be an object of key to text");
    }
    std::map<std::string, std::string, std::less<>> table;
    for (const auto& [key, value] : json.items())
    {
        if (!value.is_string())
        {
            throw DataError(file.string() + ": \"" + key + "\" must be a text");
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}
} // namespace

Localization::Localization(const std::filesystem::path& root)
{
    // The error code overload makes an unreadable root count as missing instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(root, error))
    {
        Log::Error("Localization folder not found: " + root.string());
        return;
    }
    for (const auto& folder : std::filesystem::directory_iterator(root))
    {
        if (!folder.is_directory())
        {
            continue;
        }
        const std::string locale = folder.path().filename().string();
        // Indexing creates the locale even when its folder holds no JSON files, so an empty folder
        // can still be selected.
        auto& tables = _tables[locale];
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        {
            if (file.is_regular_file() && file.path().extension() == ".json")
            {
                tables[file.path().stem().string()] = ReadTable(file.path());
            }
        }
        _locales.push_back(locale);
    }
    // Directory iteration has no defined order; sorting makes Locales() and the fallback selection
    // below repeatable.
    std::sort(_locales.begin(), _locales.end());
    if (!_locales.empty())
    {
        _selected = _tables.count("en") ? "en" : _locales.front();
    }
}

bool Localization::SetSelectedLocale(std::string_view locale)
{
    if (!_tables.count(locale))
    {
        Log::Warning("Unknown locale \"" + Log::Outside(locale) + "\"; keeping \"" + _selected + "\"");
        return false;
    }
    if (locale == _selected)
    {
        return true;
    }
    _selected = locale;
    // Handlers may subscribe or unsubscribe while they run. Looping over a copy keeps the
    // iteration valid, but a handler removed during the change still gets this call.
    const auto handlers = _handlers;
    // Copied so that a handler which selects another locale cannot alter the string the remaining
    // handlers receive.
    const std::string selected = _selected;
    for (const auto& [id, handler] : handlers)
    {
        handler(selected);
    }
    return true;
}

Localization::SubscriptionId Localization::SubscribeLocaleChanged(LocaleChangedHandler handler)
{
    if (!handler)
    {
        throw MissingArgumentError("A locale-changed handler is required");
    }
    // Ids only count up, so a removed id is not handed out again.
    const SubscriptionId id = _nextId++;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void Localization::UnsubscribeLocaleChanged(SubscriptionId id)
{
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

// Null when the locale, table or key is absent. The pointer leads into the stored table, so no
// text is copied.
const std::string* Localization::Find(std::string_view table, std::string_view key) const
{
    const auto locale = _tables.find(_selected);
    if (locale == _tables.end())
    {
        return nullptr;
    }
    const auto found = locale->second.find(table);
    if (found == locale->second.end())
    {
        return nullptr;
    }
    const auto entry = found->second.find(key);
    return entry == found->second.end() ? nullptr : &entry->second;
}

bool Localization::HasEntry(std::string_view table, std::string_view key) const { return Find(table, key) != nullptr; }

std::string Localization::GetEntry(std::string_view table, std::string_view key) const
{
    if (const std::string* text = Find(table, key))
    {
        return *text;
    }
    // The locale is part of the warned key, for example "en/menu/start", so the same gap is
    // reported once more in another language.
    std::string where = _selected + "/" + std::string(table) + "/" + std::string(key);
    if (_warned.insert(where).second)
    {
        Log::Warning("No localized text \"" + std::string(key) + "\" in table \"" + std::string(table) +
                     "\" for locale \"" + _selected + "\"");
    }
    return std::string(key);
}

std::string Localization::GetEntry(std::string_view table, std::string_view key,
                                   std::span<const std::string> positional, const TextArgumentSource* named) const
{
    // A missing entry comes back as its key, which is then formatted like any other text.
    return FormatText(GetEntry(table, key), positional, named);
}

PendingText Localization::GetEntryAsync(std::string_view table, std::string_view key) const
{
    return PendingText::Completed(GetEntry(table, key));
}
} // namespace engine
