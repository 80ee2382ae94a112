// The data side of a localized label binding: which entry to show (set at run time), and the arguments its
// placeholders read, from a list or from an object's named fields. The label asks for the text on refresh.
#pragma once

#include <string>
#include <vector>

namespace engine
{
class Localization;
class TextArgumentSource;

class LocalizedString
{
public:
    LocalizedString() = default;
    LocalizedString(std::string table, std::string key);

    void SetEntry(std::string table, std::string key);
    const std::string& Table() const { return _table; }
    const std::string& Key() const { return _key; }
    bool IsEmpty() const { return _key.empty(); }

    void SetArguments(std::vector<std::string> positional);
    // The object is used, not owned: it must outlive this binding or be cleared with nullptr.
    void SetArgumentSource(const TextArgumentSource* source);

    // The entry in the selected locale with current argument values; empty when no key is set.
    std::string GetLocalizedString(const Localization& localization) const;

private:
    std::string _table;
    std::string _key;
    std::vector<std::string> _positional;
    const TextArgumentSource* _source = nullptr;
};
} // namespace engine
