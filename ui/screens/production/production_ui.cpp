/*
 * Gives the production widgets their shared lookups, sound, tint and time text. The lookups ask
 * the service locator on each call and cache nothing, so callers test the result for null.
 * ShowTint and HideTint reach the tint menu through LoadedMenu and do nothing while it is not
 * loaded.
 */
#include "ui/screens/production/production_ui.h"

#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "framework/sound/sound_system_bank_manager.h"
#include "game/config/game_config.h"
#include "game/state/game_state.h"
#include "ui/shell/tint_menu.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Dravik::UI::ProductionUi
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

void Append(std::string& out, int value, const char* unit)
{
    // Sixteen characters hold a 32-bit int, whose longest text, -2147483648, takes 11, so the
    // error code of to_chars needs no test.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    out.append(digits, end);
    out.append(unit);
}
} // namespace

State::GameState* GameState() { return Services().Resolve<State::GameState>(); }
Events::GameEvents* Hubs() { return Services().Resolve<Events::GameEvents>(); }
Data::GameConfig* Config() { return Services().Resolve<Data::GameConfig>(); }

void Play(UISoundType sound)
{
    if (auto* player = Services().Resolve<SoundSystem::SoundSystemBankManager>())
    {
        player->PlayAudio(sound, false, true, std::nullopt);
    }
}

void ShowTint(Halbrook::UI::MenuManager* manager)
{
    if (auto* tint = LoadedMenu<Menus::TintMenu>(manager))
    {
        tint->Show(Menus::TintMenu::LayerSiblingIndex(*manager, "Popups"));
    }
}

void HideTint(Halbrook::UI::MenuManager* manager)
{
    if (auto* tint = LoadedMenu<Menus::TintMenu>(manager); tint != nullptr && tint->IsActive())
    {
        tint->Hide();
    }
}

int WholeSeconds(double seconds)
{
    // Converting NaN, infinity or a value beyond the int range is undefined, so these cases are
    // settled before the cast, which drops the fraction: 59.9 gives 59.
    if (!std::isfinite(seconds) || seconds <= 0.0)
    {
        return 0;
    }
    constexpr double top = static_cast<double>(std::numeric_limits<int>::max());
    return seconds >= top ? std::numeric_limits<int>::max() : static_cast<int>(seconds);
}

void TimeText(int seconds, std::string& out)
{
    out.clear();
    int rest = seconds;
    // 3725 gives "1h " and leaves 125, then "2m " and leaves 5, so it reads "1h 2m 5s"; 3660
    // leaves exactly 60 after the hour and reads "1h 60s".
    if (rest > 3600)
    {
        Append(out, rest / 3600, "h ");
        rest %= 3600;
    }
    if (rest > 60)
    {
        Append(out, rest / 60, "m ");
        rest %= 60;
    }
    if (rest > 0)
    {
        Append(out, rest, "s");
    }
}
} // namespace Dravik::UI::ProductionUi
