// The language the player picked, kept in the stored setting "SelectedLocale".
#pragma once

#include <string_view>

namespace engine
{
class Localization;
class Settings;
} // namespace engine

namespace Dravik::UI::Popups::LanguageChoice
{
inline constexpr std::string_view SettingKey = "SelectedLocale";
inline constexpr std::string_view DefaultLocale = "en";

// Selects the stored locale; one that is not shipped falls back to English with one warning.
void Restore(engine::Localization& texts, const engine::Settings& settings);
// Selects and stores the locale; false (nothing changed) for one that is not shipped.
bool Choose(engine::Localization& texts, engine::Settings* settings, std::string_view locale);
} // namespace Dravik::UI::Popups::LanguageChoice
