/*
 * Applies cheats by looking up the configuration, the game state or the mission system in the
 * service registry at each call, so nothing is held between calls. Resource cheats go from a kind
 * to its list of definitions, and from a definition to its stock entry, which gains the amount.
 * Money and relics go through the wallet, while missions are changed directly. When the needed
 * service is not registered, a cheat changes nothing.
 */
#include "ui/debug/debug_cheats.h"

#include "engine/core/log.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/core/wallet.h"
#include "game/data/ore_data.h"
#include "game/data/recipe_data.h"
#include "game/missions/mission_state.h"
#include "game/missions/mission_system.h"
#include "game/state/game_state.h"
#include "game/state/i_resource_item.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace Dravik::Debug
{
namespace
{
Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// Copies the pointers of one kind into a common base list, so the callers need no case per kind.
// Without a configuration the list is empty; entries may be null, which the callers check.
std::vector<Data::IngredientData*> Definitions(DebugCheats::Kind kind)
{
    std::vector<Data::IngredientData*> list;
    const auto* config = Services().Resolve<Data::GameConfig>();
    if (config == nullptr)
    {
        return list;
    }
    switch (kind)
    {
    case DebugCheats::Kind::Ores:
        list.assign(config->Ores().begin(), config->Ores().end());
        break;
    case DebugCheats::Kind::Alloys:
        list.assign(config->Alloys().begin(), config->Alloys().end());
        break;
    case DebugCheats::Kind::Items:
        list.assign(config->Items().begin(), config->Items().end());
        break;
    }
    return list;
}

const char* Added(DebugCheats::Kind kind)
{
    switch (kind)
    {
    case DebugCheats::Kind::Ores:
        return " ores added successfully";
    case DebugCheats::Kind::Alloys:
        return " alloys added successfully";
    case DebugCheats::Kind::Items:
        break;
    }
    return " item added successfully";
}

// Adds to the present stock instead of replacing it: 50 in stock and an amount of 100 give 150.
void Add(DebugCheats::Kind kind, Data::IngredientData& definition, double amount)
{
    State::IResourceItem* entry = definition.GetResourceItem(true);
    if (entry == nullptr)
    {
        engine::Log::Error("No game state to add " + definition.Name() + " to");
        return;
    }
    entry->SetAmount(entry->Amount() + amount);
    engine::Log::Info(DebugCheats::AmountText(amount) + " " + definition.Name() + Added(kind));
}
} // namespace

// The whole text must be used up, so "12abc" fails because parsing stops at the "a". A leading
// space or plus sign fails too, since from_chars takes neither. "inf" and "nan" do parse, which is
// why the value is also tested for being finite.
std::optional<double> DebugCheats::ParseAmount(std::string_view text)
{
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0)
    {
        // At most 200 characters of the input are echoed, which keeps a long paste from flooding
        // the log.
        engine::Log::Error("Invalid amount '" + std::string(text.substr(0, 200)) +
                           "': a finite number of 0 or more is needed");
        return std::nullopt;
    }
    return value;
}

std::string DebugCheats::AmountText(double amount)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, amount);
    // to_chars writes no terminating zero, so the end pointer sets the length. 9999 gives "9999",
    // but 943000000 gives the shorter "9.43e+08".
    return std::string(buffer, result.ptr);
}

// Stops at the first match, so a second definition of the same name gains nothing. True means the
// name was found; Add may still have logged that there was no stock entry.
bool DebugCheats::AddResource(Kind kind, const std::string& name, double amount)
{
    for (Data::IngredientData* definition : Definitions(kind))
    {
        if (definition != nullptr && definition->Name() == name)
        {
            Add(kind, *definition, amount);
            return true;
        }
    }
    return false;
}

void DebugCheats::AddToAll(Kind kind, double amount)
{
    for (Data::IngredientData* definition : Definitions(kind))
    {
        if (definition != nullptr)
        {
            Add(kind, *definition, amount);
        }
    }
}

void DebugCheats::AddMoney(double amount)
{
    if (auto* state = Services().Resolve<State::GameState>())
    {
        Core::Wallet::Gain(state->Wallet, amount);
    }
}

void DebugCheats::AddRelics(float amount)
{
    if (auto* state = Services().Resolve<State::GameState>())
    {
        Core::Wallet::GainHC(state->Wallet, amount);
    }
}

void DebugCheats::CompleteAllMissions()
{
    if (auto* missions = Services().Resolve<Core::MissionSystem>())
    {
        for (const auto& mission : missions->Missions())
        {
            if (mission)
            {
                // Only the flag is set here; the mission system is not called for it.
                mission->Completed = true;
            }
        }
    }
}

void DebugCheats::RankUp()
{
    // The missions are completed first, so the mission system already sees them as done when it
    // ranks up.
    CompleteAllMissions();
    if (auto* missions = Services().Resolve<Core::MissionSystem>())
    {
        missions->RankUp(true);
    }
}
} // namespace Dravik::Debug
