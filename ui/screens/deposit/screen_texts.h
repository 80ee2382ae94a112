// Where the main screens' words come from: their fixed texts from the table "Screens", the names of ores, alloys
// and items from "GameData" (keyed by the name itself). A bound label follows locale changes while enabled.
#pragma once

#include <string_view>

namespace engine
{
class Label;
class LocalizedLabel;
} // namespace engine

namespace Dravik::UI::ScreenTexts
{
inline constexpr std::string_view Table = "Screens";
inline constexpr std::string_view NamesTable = "GameData";

// Binds the label to the entry; `fallback` is shown where no tables are loaded.
engine::LocalizedLabel& Bind(engine::Label& label, std::string_view table, std::string_view key,
                             std::string_view fallback);
// A fixed text of the screens, whose key is its English text.
engine::LocalizedLabel& Fixed(engine::Label& label, std::string_view key);
// The name of an ore, alloy or item.
void BindName(engine::Label* label, std::string_view name);
} // namespace Dravik::UI::ScreenTexts
