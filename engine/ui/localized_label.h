// Binds a Label on the same node to an entry of the localization tables: the entry is set at run time, its
// placeholders read a list or an object's fields, and the text follows locale changes while the node is enabled.
// The tables come from the engine's Localization service.
#pragma once

#include "engine/core/component.h"
#include "engine/text/localization.h"
#include "engine/text/localized_string.h"

#include <string>
#include <vector>

namespace engine
{
class Label;

class LocalizedLabel : public Clonable<LocalizedLabel>
{
public:
    LocalizedLabel() = default;
    LocalizedLabel(std::string table, std::string key);

    // Sets the entry and shows it at once (when enabled).
    void SetEntry(std::string table, std::string key);
    void SetArguments(std::vector<std::string> positional);
    // Used, not owned; it must outlive the binding or be cleared with nullptr.
    void SetArgumentSource(const TextArgumentSource* source);
    const LocalizedString& String() const { return _string; }

    // Reads the entry again with the current argument values (values read from an object change without
    // telling anyone, so screens refresh when they know).
    void RefreshString();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Localization* Tables() const;

    LocalizedString _string;
    Label* _label = nullptr;
    Localization* _subscribedTo = nullptr;
    Localization::SubscriptionId _subscription = 0;
};
} // namespace engine
