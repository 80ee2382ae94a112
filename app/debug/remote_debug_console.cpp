/*
 * Puts the game's developer commands behind a remote console whose life follows this component.
 * Start registers the component as a service and, if the settings allow it, creates the console,
 * fills it through RegisterCommands and starts it; Update runs the pending commands, and OnDestroy
 * takes both down again. The handlers are static and keep no state: they resolve the config or
 * game state from the service locator on each call, or pass parsed amounts to DebugCheats. The
 * object commands registered here find the scene through this component's service entry.
 */
#include "debug/remote_debug_console.h"

#include "debug/debug_object_manager.h"
#include "debug/object_commands.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/device/remote_console.h"
#include "engine/device/settings.h"
#include "framework/events/game_events.h"
#include "framework/services/service_locator.h"
#include "game/config/game_config.h"
#include "game/data/ingredient_data.h"
#include "game/research/research_node.h"
#include "game/state/game_state.h"
#include "ui/debug/debug_cheats.h"

namespace Dravik::Debug
{
namespace
{
using Kind = DebugCheats::Kind;

Corvane::Services::ServiceLocator& Services() { return Corvane::Services::ServiceLocator::Instance(); }

// The count must match exactly: surplus arguments are refused as well as missing ones. Callers
// rely on this before they index args.
bool ArgCount(const RemoteDebugConsole::Args& args, std::size_t count)
{
    if (args.size() != count)
    {
        engine::Log::Error("Incorrect number of args");
        return false;
    }
    return true;
}

// A template because the ore, item and alloy lists may hold different definition types; it needs
// only pointers with a Name(). Null entries are skipped, and the names go out as one log message,
// one per line.
template <class List> void ShowNames(const List& list)
{
    std::string text;
    for (const auto* definition : list)
    {
        if (definition != nullptr)
        {
            text += definition->Name() + "\n";
        }
    }
    engine::Log::Info(text);
}

// Shared body of add.alloy, add.ore and add.item. The notFound text is a prefix ending in a space,
// so "Ore " and the argument "X" log "Ore X not found".
void AddOne(Kind kind, const char* notFound, const RemoteDebugConsole::Args& args)
{
    if (!ArgCount(args, 2))
    {
        return;
    }
    const std::optional<double> amount = DebugCheats::ParseAmount(args[1]);
    // The amount is tested first, so an amount that does not parse skips AddResource and the "not
    // found" message, which is kept for a name AddResource turned down.
    if (amount && !DebugCheats::AddResource(kind, args[0], *amount))
    {
        engine::Log::Error(notFound + args[0] + " not found");
    }
}

void AddAll(Kind kind, const RemoteDebugConsole::Args& args)
{
    if (!ArgCount(args, 1))
    {
        return;
    }
    if (const std::optional<double> amount = DebugCheats::ParseAmount(args[0]))
    {
        DebugCheats::AddToAll(kind, *amount);
    }
}
} // namespace

// Needs no instance, since every handler is a static function; the same set can therefore be added
// to any console. The names here are what a user types, and the argument order in each help text
// has to match the indexes its handler reads.
void RemoteDebugConsole::RegisterCommands(engine::RemoteConsole& console)
{
    console.Register("show.ores", "Show all ores available", &ShowOreList);
    console.Register("show.items", "Show all items available", &ShowItemList);
    console.Register("show.alloys", "Show all alloys available", &ShowAlloyList);
    console.Register("add.alloy", "Add the alloy to inventory arg1: Alloy name | arg2: Amount", &AddAlloy);
    console.Register("add.ore", "Add the ore to inventory arg1: Ore name | arg2: Amount", &AddOre);
    console.Register("add.item", "Add the item to inventory arg1: Item name | arg2: Amount", &AddItem);
    console.Register("add.all.ores", "Added x amount to all ores args1: Amount", &AddAllOres);
    console.Register("add.all.alloys", "Added x amount to all alloys args1: Amount", &AddAllAlloys);
    console.Register("add.all.items", "Added x amount to all items args1: Amount", &AddAllItems);
    console.Register("show.research", "Show all researches", &ShowAllResearch);
    console.Register("unlock.research", "Unlock the research  arg1: Research name", &UnlockResearch);
    console.Register("add.money", "Add x amount to money arg1: Amount", &AddMoneyLarge);
    console.Register("add.relics", "Add x amount to relics arg1: Amount", &AddRelics);
    console.Register("rankup", "Complete all missions and rank up", &RankUp);
    console.Register("unlock.missions", "Complete all missions", &CompleteAllMissions);

    console.Register("ObjectManagement.CacheObject", "Caches a scene object", &DebugObjectManager::CacheObject);
    console.Register("ObjectManagement.CleanCache", "Removes the cached reference", &DebugObjectManager::CleanCache);
    console.Register("ObjectManagement.ListComponents", "Lists all components on cached scene object",
                     &DebugObjectManager::ListComponents);
    console.Register("ObjectManagement.SetActive", "Set cached object active", &DebugObjectManager::SetActive);
    console.Register("Object.SetObjectActive", "Enable or disable object. arg0: object name - arg1: state",
                     &ObjectCommands::SetObjectActive);
    console.Register("Object.PrintObjectChilds", "Prints a specified object hierarchy.",
                     &ObjectCommands::PrintObjectHierarchy);
    console.Register("Object.SetObjectComponentActive",
                     "Enable or disable a component of specific object. arg0 - object name - arg1: component type - "
                     "arg2: state",
                     &ObjectCommands::SetObjectComponentActive);
}

void RemoteDebugConsole::ShowOreList(const Args&)
{
    // Without a registered config the command does nothing and logs nothing; the item and alloy
    // lists behave the same way.
    if (const auto* config = Services().Resolve<Data::GameConfig>())
    {
        ShowNames(config->Ores());
    }
}

void RemoteDebugConsole::ShowItemList(const Args&)
{
    if (const auto* config = Services().Resolve<Data::GameConfig>())
    {
        ShowNames(config->Items());
    }
}

void RemoteDebugConsole::ShowAlloyList(const Args&)
{
    if (const auto* config = Services().Resolve<Data::GameConfig>())
    {
        ShowNames(config->Alloys());
    }
}

void RemoteDebugConsole::AddAlloy(const Args& args) { AddOne(Kind::Alloys, "Alloy ", args); }

void RemoteDebugConsole::AddOre(const Args& args) { AddOne(Kind::Ores, "Ore ", args); }

void RemoteDebugConsole::AddItem(const Args& args) { AddOne(Kind::Items, "Item ", args); }

void RemoteDebugConsole::AddAllOres(const Args& args) { AddAll(Kind::Ores, args); }

void RemoteDebugConsole::AddAllAlloys(const Args& args) { AddAll(Kind::Alloys, args); }

void RemoteDebugConsole::AddAllItems(const Args& args) { AddAll(Kind::Items, args); }

void RemoteDebugConsole::ShowAllResearch(const Args&)
{
    const auto* config = Services().Resolve<Data::GameConfig>();
    if (config == nullptr)
    {
        return;
    }
    std::string text;
    for (const Data::Research::ResearchData* node : config->Research())
    {
        if (node != nullptr)
        {
            text += node->Name() + "\n";
        }
    }
    engine::Log::Info(text);
}

// Looks for the first research whose name equals the argument exactly. Once one is found the
// command ends, even if it was already researched or Execute returned false; the error at the end
// is only for a name that matched nothing.
void RemoteDebugConsole::UnlockResearch(const Args& args)
{
    if (!ArgCount(args, 1))
    {
        return;
    }
    auto* config = Services().Resolve<Data::GameConfig>();
    auto* state = Services().Resolve<State::GameState>();
    if (config == nullptr || state == nullptr)
    {
        return;
    }
    for (Data::Research::ResearchData* data : config->Research())
    {
        Data::Research::ResearchNode* node = Data::Research::ResearchNode::Of(data);
        // The node is tested first, so data->Name() is read only for entries that gave a node.
        if (node == nullptr || data->Name() != args[0])
        {
            continue;
        }
        // The effect without the cost; a recorded node is researched as after a paid unlock.
        if (!state->Research.Contains(data) && node->Execute(*state))
        {
            // Recorded before the event is raised, so listeners that ask the state already see
            // this research as done. Without a GameEvents service the unlock still counts, just
            // without a notification.
            state->Research.AddToResearchedData(data);
            if (auto* events = Services().Resolve<Events::GameEvents>())
            {
                events->Research.OnResearched(data);
            }
        }
        return;
    }
    engine::Log::Error("Research " + args[0] + " not found");
}

void RemoteDebugConsole::AddMoneyLarge(const Args& args)
{
    if (!ArgCount(args, 1))
    {
        return;
    }
    if (const std::optional<double> amount = DebugCheats::ParseAmount(args[0]))
    {
        DebugCheats::AddMoney(*amount);
    }
}

void RemoteDebugConsole::AddRelics(const Args& args)
{
    if (!ArgCount(args, 1))
    {
        return;
    }
    if (const std::optional<double> amount = DebugCheats::ParseAmount(args[0]))
    {
        // Relics are passed on as float, which holds whole numbers exactly only up to 16777216; an
        // amount of 16777217 arrives as 16777216.
        DebugCheats::AddRelics(static_cast<float>(*amount));
    }
}

void RemoteDebugConsole::RankUp(const Args&) { DebugCheats::RankUp(); }

void RemoteDebugConsole::CompleteAllMissions(const Args&) { DebugCheats::CompleteAllMissions(); }

// Constructor and destructor are defined here because the header only forward-declares
// engine::RemoteConsole, and the unique_ptr member needs the complete type to delete it.
RemoteDebugConsole::RemoteDebugConsole() = default;
RemoteDebugConsole::~RemoteDebugConsole() = default;

void RemoteDebugConsole::Start()
{
    // Registered before the settings are read, so FindObject can reach the scene through this
    // service even when the remote console stays off.
    Services().RegisterInstance<RemoteDebugConsole>(this);
    const engine::Settings* settings = GetEngine() != nullptr ? GetEngine()->Get<engine::Settings>() : nullptr;
    // Missing settings count as switched off, as does a missing key, because the default passed is
    // false.
    if (settings == nullptr || !settings->GetBool(EnabledKey, false))
    {
        return;
    }
    engine::RemoteConsole::Options options;
    options.port = settings->GetInt(PortKey, DefaultPort);
    // Ports 1 to 65535 are kept. A setting of 0 or 70000, for example, is replaced by DefaultPort
    // with a warning, and the console still starts.
    if (options.port < 1 || options.port > 65535)
    {
        engine::Log::Warning("RemoteDebugConsole: port out of range; using " + std::to_string(DefaultPort));
        options.port = DefaultPort;
    }
    _console = std::make_unique<engine::RemoteConsole>(options);
    // The commands are added before Start, so the console has its full set from the moment it
    // runs.
    RegisterCommands(*_console);
    if (!_console->Start())
    {
        // Dropping the console after a failed start keeps _console non-null only while one is
        // running, which Update and Console() depend on.
        _console.reset();
        return;
    }
    // The port is read back from the running console instead of from the options, and the token is
    // logged with it for whoever connects.
    engine::Log::Info("Remote console on http://127.0.0.1:" + std::to_string(_console->Port()) +
                      "/command, token " + _console->Token());
}

void RemoteDebugConsole::Update()
{
    if (_console)
    {
        // Commands run here, inside the frame update, so handlers can touch scene objects and game
        // state without locks of their own.
        _console->RunPending();
    }
}

void RemoteDebugConsole::OnDestroy()
{
    // The console goes first, so no command can run once the service entry has been removed.
    _console.reset();
    // Removes the entry only if it still points to this component; if another instance has
    // registered itself since, that one stays.
    if (Services().Resolve<RemoteDebugConsole>() == this)
    {
        Services().Remove<RemoteDebugConsole>();
    }
}
} // namespace Dravik::Debug
