// What the reward, settings and rate-me popups share: their texts from the table "Popups" (bound so they follow
// the selected locale), their sounds, and the dim backdrop placed just under a popup's layer.
#pragma once

#include "framework/sound/ui_sound_type.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine
{
class Button;
class Node;
class Label;
class Localization;
class LocalizedLabel;
} // namespace engine
namespace Halbrook::UI
{
class Menu;
}

namespace Dravik::UI::Popups::PopupTexts
{
inline constexpr std::string_view Table = "Popups";

// The registered tables, else the shipped ones.
engine::Localization& Tables();
std::string Get(std::string_view key, std::vector<std::string> positional = {});
// Binds the label to the entry so it follows locale changes.
engine::LocalizedLabel& Bind(engine::Label& label, std::string_view key, std::vector<std::string> positional = {});
void Play(UISoundType sound);
// A pill button in a box of the parent with a localized caption in its child "_text".
engine::Button& CaptionButton(engine::Node& parent, std::string_view name, glm::vec2 min, glm::vec2 max,
                              std::string_view key, std::string_view color = "cashButton");
// Shows the dim just under the popup's layer; hides it.
void ShowTint(Halbrook::UI::Menu& popup);
void HideTint(Halbrook::UI::Menu& popup);
} // namespace Dravik::UI::Popups::PopupTexts
