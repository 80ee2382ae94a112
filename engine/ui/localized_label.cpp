/*
 * Keeps a label's text in step with a localized string. Each setter changes the string and then
 * calls RefreshString, as do enabling and a locale change, so one method decides whether text is
 * written. Awake has to find the label first.
 */
#include "engine/ui/localized_label.h"

#include "engine/core/engine.h"
#include "engine/core/node.h"
#include "engine/ui/label.h"

namespace engine
{
LocalizedLabel::LocalizedLabel(std::string table, std::string key) : _string(std::move(table), std::move(key)) {}

void LocalizedLabel::SetEntry(std::string table, std::string key)
{
    _string.SetEntry(std::move(table), std::move(key));
    RefreshString();
}

void LocalizedLabel::SetArguments(std::vector<std::string> positional)
{
    _string.SetArguments(std::move(positional));
    RefreshString();
}

void LocalizedLabel::SetArgumentSource(const TextArgumentSource* source)
{
    _string.SetArgumentSource(source);
    RefreshString();
}

void LocalizedLabel::RefreshString()
{
    // Setters may run before Awake or while disabled: the string keeps the change and OnEnable
    // shows it later. An empty string leaves the label's text as it was.
    if (_label == nullptr || !IsActiveAndEnabled() || _string.IsEmpty())
    {
        return;
    }
    if (const Localization* tables = Tables())
    {
        _label->SetText(_string.GetLocalizedString(*tables));
    }
}

void LocalizedLabel::Awake() { _label = GetNode().GetComponent<Label>(); }

void LocalizedLabel::OnEnable()
{
    if (Localization* tables = Tables())
    {
        _subscribedTo = tables;
        // The callback holds a bare this, which is why OnDisable ends the subscription.
        _subscription = tables->SubscribeLocaleChanged([this](const std::string&) { RefreshString(); });
    }
    RefreshString();
}

void LocalizedLabel::OnDisable()
{
    // Tables taken off the engine may already be gone: only the ones still registered are told.
    if (_subscribedTo != nullptr && _subscribedTo == Tables())
    {
        _subscribedTo->UnsubscribeLocaleChanged(_subscription);
    }
    _subscribedTo = nullptr;
}

Localization* LocalizedLabel::Tables() const
{
    const Engine* engine = GetEngine();
    return engine != nullptr ? engine->Get<Localization>() : nullptr;
}
} // namespace engine
