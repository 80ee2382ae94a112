/*
 * Applies the player's language to the text tables at start and when a new one is picked. Both
 * paths accept a locale only if the tables list it, so a stale or unknown code never becomes the
 * selected one.
 */
#include "ui/popups/language_choice.h"

#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "engine/text/localization.h"

#include <algorithm>
#include <string>

namespace Dravik::UI::Popups::LanguageChoice
{
namespace
{
// The match is exact: "en-US" is not found when only "en" is listed.
bool Shipped(const engine::Localization& texts, std::string_view locale)
{
    return std::find(texts.Locales().begin(), texts.Locales().end(), locale) != texts.Locales().end();
}
} // namespace

void Restore(engine::Localization& texts, const engine::Settings& settings)
{
    const std::string stored = settings.GetString(SettingKey);
    if (!stored.empty() && Shipped(texts, stored))
    {
        texts.SetSelectedLocale(stored);
        return;
    }
    if (!stored.empty())
    {
        engine::Log::Warning("The stored language \"" + stored + "\" is not shipped; English is used");
    }
    // The stored value is not overwritten by the fallback. If English is not listed either, the
    // tables keep the locale they had.
    if (Shipped(texts, DefaultLocale))
    {
        texts.SetSelectedLocale(DefaultLocale);
    }
}

bool Choose(engine::Localization& texts, engine::Settings* settings, std::string_view locale)
{
    if (!Shipped(texts, locale))
    {
        return false;
    }
    // The locale takes effect before it is saved, so without settings, or when saving fails, the
    // choice still holds for this run and the result is still true.
    texts.SetSelectedLocale(locale);
    if (settings != nullptr)
    {
        settings->SetString(SettingKey, locale);
        if (const engine::FileResult saved = settings->Save(); !saved)
        {
            engine::Log::Error("Cannot store the language: " + saved.error);
        }
    }
    return true;
}
} // namespace Dravik::UI::Popups::LanguageChoice
