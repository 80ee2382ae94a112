/*
 * Shared helpers that give popups their localized texts, sounds, caption buttons and dim backdrop.
 * Texts come from the tables found by Tables, either once through Get or as a lasting binding
 * through Bind. Services are looked up at each call, and sound and backdrop are quietly left out
 * when theirs is absent.
 */
#include "ui/popups/popup_texts.h"

#include "engine/core/node.h"
#include "engine/text/localization.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "framework/menus/menu.h"
#include "framework/menus/menu_manager.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "ui/shell/tint_menu.h"
#include "ui/theme/ui_kit.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace Dravik::UI::Popups::PopupTexts
{
// Registered tables win at every call, even after the fallback has been built. The fallback is
// loaded once, on first need, and then lives until the program ends; a non-empty environment
// variable chooses its folder over the source tree's data.
engine::Localization& Tables()
{
    if (auto* registered = Corvane::Services::ServiceLocator::Instance().Resolve<engine::Localization>())
    {
        return *registered;
    }
    static engine::Localization fallback = []
    {
        const char* assets = std::getenv("OREBIT_ASSETS_DIR");
        std::filesystem::path root = assets != nullptr && *assets != '\0'
                                         ? std::filesystem::path(assets)
                                         : std::filesystem::path(OREBIT_SOURCE_DIR) / "data";
        return engine::Localization(root / "locales");
    }();
    return fallback;
}

std::string Get(std::string_view key, std::vector<std::string> positional)
{
    return Tables().GetEntry(Table, key, positional);
}

// Reuses a binding already on the node, so binding the same label again replaces its entry instead
// of adding a second component that would compete for the text.
engine::LocalizedLabel& Bind(engine::Label& label, std::string_view key, std::vector<std::string> positional)
{
    engine::Node& node = label.GetNode();
    engine::LocalizedLabel* binding = node.GetComponent<engine::LocalizedLabel>();
    if (binding == nullptr)
    {
        binding = &node.AddComponent<engine::LocalizedLabel>();
    }
    // Written at once too, for screens whose engine carries no tables.
    label.SetText(Get(key, positional));
    // The arguments are moved away here, so the direct write above has to come first.
    binding->SetArguments(std::move(positional));
    binding->SetEntry(std::string(Table), std::string(key));
    return *binding;
}

void Play(UISoundType sound)
{
    if (auto* bank = Corvane::Services::ServiceLocator::Instance().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        bank->PlayAudio(sound, false, true, std::nullopt);
    }
}

engine::Button& CaptionButton(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max,
                              std::string_view key, std::string_view color)
{
    engine::Node& node = Kit::Box(parent, name, min, max, 8.0f);
    Kit::Panel(node, color, "pill");
    engine::Label& text = Kit::Text(node, "_text", {0.04f, 0.0f}, {0.96f, 1.0f}, "body", "text", true);
    text.SetBestFit(true, 18.0f, text.FontSize());
    Bind(text, key);
    return Kit::Press(node);
}

namespace
{
// Returns nullptr when the popup has no manager or the tint menu is not loaded; the callers then
// do nothing. A non-null result therefore also proves that the manager exists, which ShowTint
// relies on.
Menus::TintMenu* Tint(Halbrook::UI::Menu& popup)
{
    Halbrook::UI::MenuManager* manager = popup.Manager();
    if (manager == nullptr || !manager->Loader().IsMenuLoaded(typeid(Menus::TintMenu)))
    {
        return nullptr;
    }
    return &manager->GetMenu<Menus::TintMenu>();
}
} // namespace

void ShowTint(Halbrook::UI::Menu& popup)
{
    if (Menus::TintMenu* tint = Tint(popup))
    {
        tint->Show(Menus::TintMenu::LayerSiblingIndex(*popup.Manager(), popup.Layer()));
    }
}

void HideTint(Halbrook::UI::Menu& popup)
{
    // A tint that is already inactive is left alone, so a repeated call does not hide it twice.
    if (Menus::TintMenu* tint = Tint(popup); tint != nullptr && tint->IsActive())
    {
        tint->Hide();
    }
}
} // namespace Dravik::UI::Popups::PopupTexts
