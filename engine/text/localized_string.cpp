/*
 * Holds a table name, a key and arguments, and resolves them against the Localization passed in at
 * each call. No resolved text is cached, so a change of locale or argument shows at the next call.
 */
#include "engine/text/localized_string.h"

#include "engine/text/localization.h"

namespace engine
{
LocalizedString::LocalizedString(std::string table, std::string key) : _table(std::move(table)), _key(std::move(key)) {}

void LocalizedString::SetEntry(std::string table, std::string key)
{
    _table = std::move(table);
    _key = std::move(key);
}

void LocalizedString::SetArguments(std::vector<std::string> positional) { _positional = std::move(positional); }

void LocalizedString::SetArgumentSource(const TextArgumentSource* source) { _source = source; }

std::string LocalizedString::GetLocalizedString(const Localization& localization) const
{
    // Returning before the lookup keeps an unset binding from logging a missing-entry warning.
    if (_key.empty())
    {
        return std::string();
    }
    return localization.GetEntry(_table, _key, _positional, _source);
}
} // namespace engine
