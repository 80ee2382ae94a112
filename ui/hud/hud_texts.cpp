/*
 * Looks up HUD texts in the registered Localization, or in a fallback built on first need and kept
 * for the rest of the run. The registered one is resolved again on each call, so one registered
 * later takes over from the fallback.
 */
#include "ui/hud/hud_texts.h"

#include "engine/text/localization.h"
#include "framework/services/service_locator.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Dravik::UI::HudTexts
{
namespace
{
const engine::Localization& Tables()
{
    if (auto* registered = Corvane::Services::ServiceLocator::Instance().Resolve<engine::Localization>())
    {
        return *registered;
    }
    static const engine::Localization fallback = []
    {
        const char* assets = std::getenv("OREBIT_ASSETS_DIR");
        // Null is tested before the path is built from it; an unset or empty variable selects the
        // source tree's data folder.
        std::filesystem::path root = assets != nullptr && *assets != '\0'
                                         ? std::filesystem::path(assets)
                                         : std::filesystem::path(OREBIT_SOURCE_DIR) / "data";
        return engine::Localization(root / "locales");
    }();
    return fallback;
}
} // namespace

std::string Get(std::string_view table, std::string_view key, const engine::TextArgumentSource* named)
{
    return Tables().GetEntry(table, key, {}, named);
}
} // namespace Dravik::UI::HudTexts
