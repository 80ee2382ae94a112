#include "stored_settings.h"

#include "debug/remote_debug_console.h"
#include "engine/device/https_url.h"
#include "game/core/settings_data.h"
#include "game/offline/server_time_client.h"
#include "ui/splash/term_of_service.h"

#include <string>

namespace app
{
std::vector<engine::SettingRule> StoredSettingRules()
{
    using engine::SettingRule;
    using Dravik::Data::Settings::SettingsData;
    // A flag reads as on only when it is exactly 1, so every whole number is a flag's value.
    return {
        SettingRule::Int(std::string(SettingsData::MusicOnKey)),
        SettingRule::Int(std::string(SettingsData::SfxOnKey)),
        SettingRule::Int(std::string(SettingsData::UISoundOnKey)),
        SettingRule::Int(std::string(SettingsData::AtmosphereSoundOnKey)),
        SettingRule::Int(std::string(SettingsData::GraphicsQualityKey), 0, 2),
        SettingRule::String("SelectedLocale"),
        // The version of the terms the player accepted.
        SettingRule::Int(std::string(TermsOfService::TermOfService::AcceptedKey), 0),
        SettingRule::String(ServerTimeClient::UrlSetting,
                            [](std::string_view url)
                            {
                                std::string problem;
                                return url.empty() || engine::HttpsUrl::Parse(url, &problem)
                                           ? std::string()
                                           : "is not a usable https address (" + problem + ")";
                            }),
        // The development console's switches (read only in development builds).
        SettingRule::Bool(Dravik::Debug::RemoteDebugConsole::EnabledKey),
        SettingRule::Int(Dravik::Debug::RemoteDebugConsole::PortKey, 1, 65535),
    };
}
} // namespace app
