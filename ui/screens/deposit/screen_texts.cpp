/*
 * Attaches localization entries to labels, reusing the binding component a label's node already
 * has, so binding the same label again does not stack components.
 */
#include "ui/screens/deposit/screen_texts.h"

#include "engine/core/node.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"

#include <string>

namespace Dravik::UI::ScreenTexts
{
engine::LocalizedLabel& Bind(engine::Label& label, std::string_view table, std::string_view key,
                             std::string_view fallback)
{
    engine::Node& node = label.GetNode();
    engine::LocalizedLabel* binding = node.GetComponent<engine::LocalizedLabel>();
    if (binding == nullptr)
    {
        binding = &node.AddComponent<engine::LocalizedLabel>();
    }
    // Rebinding to the entry it already shows would overwrite the localized text with the fallback.
    if (binding->String().Table() != table || binding->String().Key() != key)
    {
        // The fallback goes in before the entry is set, so text the entry supplies can replace it
        // and not the other way round.
        label.SetText(fallback);
        binding->SetEntry(std::string(table), std::string(key));
    }
    return *binding;
}

engine::LocalizedLabel& Fixed(engine::Label& label, std::string_view key) { return Bind(label, Table, key, key); }

void BindName(engine::Label* label, std::string_view name)
{
    if (label != nullptr)
    {
        // The name serves as both key and fallback.
        Bind(*label, NamesTable, name, name);
    }
}
} // namespace Dravik::UI::ScreenTexts
