// Localized texts for the HUD's widgets: the registered Localization when there is one, else the English tables
// of data/locales read once; a missing entry shows its key.
#pragma once

#include <string>
#include <string_view>

namespace engine
{
class TextArgumentSource;
}

namespace Dravik::UI::HudTexts
{
std::string Get(std::string_view table, std::string_view key, const engine::TextArgumentSource* named = nullptr);
} // namespace Dravik::UI::HudTexts
